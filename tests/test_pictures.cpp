// SPDX-License-Identifier: GPL-3.0-or-later
// The stick fields' picture and the logo, drawn by the panel itself.
#include "Pictures.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <set>

namespace {

bool IsWhite(QRgb p) {
    return (p & 0xFFFFFFu) == 0xFFFFFFu;
}
bool IsBlack(QRgb p) {
    return (p & 0xFFFFFFu) == 0;
}

// The knob is whatever is neither the white ground nor a black line.
QRect KnobBounds(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (!IsWhite(p) && !IsBlack(p)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(StickFieldPicture, SizeAndFormat) {
    // The image boxes' own format, so the boxes show it without converting.
    const QImage img = StickFieldPicture();
    EXPECT_EQ(img.size(), QSize(200, 200));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
}

TEST(StickFieldPicture, KnobIsRoundAndCentredOnPixel100) {
    const QImage img = StickFieldPicture();
    const QRect knob = KnobBounds(img);
    ASSERT_FALSE(knob.isEmpty());
    // Centred on pixel (100, 100): as many pixels of knob on either side.
    EXPECT_EQ(100 - knob.left(), knob.right() - 100);
    EXPECT_EQ(100 - knob.top(), knob.bottom() - 100);
    EXPECT_GE(knob.width(), 13);
    EXPECT_LE(knob.width(), 15);
    EXPECT_EQ(knob.width(), knob.height());
    // Round: the corners of its box are ground or line, the centre is knob.
    for (const QPoint corner :
         {knob.topLeft(), knob.topRight(), knob.bottomLeft(), knob.bottomRight()}) {
        EXPECT_TRUE(IsWhite(img.pixel(corner))) << corner.x() << "," << corner.y();
    }
    const QColor centre(img.pixel(100, 100));
    EXPECT_FALSE(IsWhite(centre.rgb()));
    EXPECT_FALSE(IsBlack(centre.rgb()));
    // Light grey-blue metal: bluish, and light.
    EXPECT_GE(centre.blue(), centre.red());
    EXPECT_GT(centre.lightness(), 150);
}

TEST(StickFieldPicture, TwoBlackLinesOnAWhiteGround) {
    const QImage img = StickFieldPicture();
    const QRect knob = KnobBounds(img);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (knob.contains(x, y)) {
                continue;
            }
            const bool onVertical = x == 100;
            const bool onHorizontal = y == 100 && x >= 1;
            const QRgb p = img.pixel(x, y);
            if (onVertical || onHorizontal) {
                ASSERT_TRUE(IsBlack(p)) << x << "," << y;
            } else {
                ASSERT_TRUE(IsWhite(p)) << x << "," << y;
            }
        }
    }
}

TEST(LogoPicture, AColourPictureOfItsSize) {
    const QImage img = LogoPicture();
    EXPECT_EQ(img.size(), QSize(141, 83));
    std::set<QRgb> colours;
    int coloured = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            colours.insert(c.rgb());
            coloured += c.hslSaturation() > 64 ? 1 : 0;
        }
    }
    EXPECT_GT(colours.size(), 16u);
    EXPECT_GT(coloured, img.width() * img.height() / 4);
}

} // namespace
