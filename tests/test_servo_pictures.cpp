// SPDX-License-Identifier: GPL-3.0-or-later
// The servo pictures: 101 opaque 66 x 90 pictures whose arm stands at
// k * 1.8 degrees counter-clockwise from vertical, measured from the pixels.
#include "ServoPictures.h"
#include "support/LiveFixture.h"

#include <cmath>
#include <numbers>

namespace {

bool IsArmGrey(QRgb c) {
    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
    return lo >= 150 && hi - lo <= 20;
}

struct Axis {
    double degrees; // counter-clockwise from vertical, 0 <= degrees < 180
    double cx, cy;  // centroid of the arm pixels
    int pixels;
};

// The principal axis of the light grey arm pixels.
Axis ArmAxis(const QImage& img) {
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (IsArmGrey(img.pixel(x, y))) {
                n += 1;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
        }
    }
    const double cx = sx / n, cy = sy / n;
    const double mu20 = sxx / n - cx * cx, mu02 = syy / n - cy * cy, mu11 = sxy / n - cx * cy;
    // Direction (dx, dy) of the axis in image coordinates (y downwards).
    const double phi = 0.5 * std::atan2(2 * mu11, mu20 - mu02);
    const double dx = std::cos(phi), dy = std::sin(phi);
    // Turned counter-clockwise from "up" = (0, -1) by theta: (-sin, -cos).
    double theta = std::atan2(-dx, -dy) * 180.0 / std::numbers::pi;
    theta = std::fmod(theta + 360.0, 180.0);
    return {theta, cx, cy, static_cast<int>(n)};
}

double AxisDifference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

TEST(ServoPictures, TheArmStandsAtItsAngleInEveryPicture) {
    for (int k = 0; k < ServoPictureCount; ++k) {
        const Axis axis = ArmAxis(ServoPicture(k));
        SCOPED_TRACE(k);
        ASSERT_GT(axis.pixels, 200);
        EXPECT_LT(AxisDifference(axis.degrees, k * 1.8), 1.0) << axis.degrees;
        // The arm turns on the hub.
        EXPECT_NEAR(axis.cx, 33.5, 1.0);
        EXPECT_NEAR(axis.cy, 35.5, 1.0);
    }
}

TEST(ServoPictures, NamedPositionsOfTheArm) {
    // Arm pixels 17 px from the hub (between its holes) along the named
    // directions, none across them: vertical 0 and 100, diagonals 25 and 75,
    // horizontal 50.
    const struct {
        int k;
        int dx, dy; // towards one end of the arm
    } cases[] = {{0, 0, -17}, {25, -12, -12}, {50, -17, 0}, {75, -12, 12}, {100, 0, 17}};
    for (const auto& c : cases) {
        const QImage img = ServoPicture(c.k);
        SCOPED_TRACE(c.k);
        int along = 0, across = 0;
        for (int s : {1, -1}) {
            along += IsArmGrey(img.pixel(33 + s * c.dx, 35 + s * c.dy)) ? 1 : 0;
            across += IsArmGrey(img.pixel(33 - s * c.dy, 35 + s * c.dx)) ? 1 : 0;
        }
        EXPECT_EQ(along, 2);
        EXPECT_EQ(across, 0);
    }
}

TEST(ServoPictures, OpaqueAndWholeWhenTheBottomLeftColourIsKeyedOut) {
    for (int k = 0; k < ServoPictureCount; ++k) {
        const QImage img = ServoPicture(k);
        ASSERT_EQ(img.size(), QSize(66, 90));
        ASSERT_FALSE(img.hasAlphaChannel());
        const QRgb key = img.pixel(0, 89);
        for (int y = 0; y < 89; ++y) {
            for (int x = 0; x < 66; ++x) {
                ASSERT_NE(img.pixel(x, y), key) << k << " at " << x << "," << y;
            }
        }
    }
}

TEST(ServoPictures, BackgroundBodyAndHub) {
    const QImage img = ServoPicture(50);
    auto near = [](QRgb c, int r, int g, int b) {
        return std::abs(qRed(c) - r) <= 12 && std::abs(qGreen(c) - g) <= 12 &&
               std::abs(qBlue(c) - b) <= 12;
    };
    EXPECT_TRUE(near(img.pixel(2, 0), 8, 37, 77));
    EXPECT_TRUE(near(img.pixel(2, 89), 121, 170, 235));
    const QRgb body = img.pixel(33, 65);
    EXPECT_LT(qGreen(body), qBlue(body) / 2);
    EXPECT_LT(qBlue(body), 160);
    const QRgb hub = img.pixel(31, 33);
    EXPECT_GT(qRed(hub), 200);
    EXPECT_GT(qGreen(hub), 160);
    EXPECT_LT(qBlue(hub), 100);
}

TEST(ServoPictures, NeighbouringPicturesDiffer) {
    // The refresh is told apart by its pictures; two equal ones would hide a
    // wrong picture number.
    for (int k = 0; k < 100; ++k) {
        EXPECT_NE(ServoPicture(k), ServoPicture(k + 1)) << k;
    }
}

using ImageListTest = LiveFixture;

TEST_F(ImageListTest, TheWindowHoldsTheHundredAndOnePictures) {
    const auto& list = form().ImageList1();
    ASSERT_EQ(list.size(), 101u);
    for (int k = 0; k < ServoPictureCount; ++k) {
        EXPECT_EQ(list.image(static_cast<std::size_t>(k)), ServoPicture(k)) << k;
    }
}

} // namespace
