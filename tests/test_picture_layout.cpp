// SPDX-License-Identifier: GPL-3.0-or-later
// Where the drawn pictures' parts lie, and how big they are, in device pixels
// at the ratios 1, 1.25, 1.5 and 2. The expected places come from the
// pictures' logical layout and the grid rule alone: logical pixel x starts
// on device pixel floor(x * r + 0.5), and a one-pixel line is round(r)
// device pixels wide (1, 1, 2, 2).
#include "Pictures.h"
#include "ServoPictures.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>

namespace {

// A ratio in quarters, so the grid rule below is exact integer arithmetic.
struct Ratio {
    int quarters;
    qreal value() const { return quarters / 4.0; }
    // floor(x * q / 4 + 1 / 2), for x >= 0.
    int start(int x) const { return (2 * x * quarters + 4) / 8; }
    // round(q / 4), halves up.
    int line() const { return (quarters + 2) / 4; }
};

constexpr Ratio Ratios[] = {{4}, {5}, {6}, {8}};

using Pixels = std::set<int>;

// The device pixels of the one-pixel lines on logical pixels `at`.
Pixels Lines(const Ratio& r, std::initializer_list<int> at) {
    Pixels out;
    for (const int x : at) {
        for (int i = 0; i < r.line(); ++i) {
            out.insert(r.start(x) + i);
        }
    }
    return out;
}

Pixels Range(int from, int to) {
    Pixels out;
    for (int i = from; i < to; ++i) {
        out.insert(i);
    }
    return out;
}

Pixels InRow(const QImage& img, int y, const std::function<bool(QRgb)>& is) {
    Pixels out;
    for (int x = 0; x < img.width(); ++x) {
        if (is(img.pixel(x, y))) {
            out.insert(x);
        }
    }
    return out;
}

Pixels InColumn(const QImage& img, int x, const std::function<bool(QRgb)>& is) {
    Pixels out;
    for (int y = 0; y < img.height(); ++y) {
        if (is(img.pixel(x, y))) {
            out.insert(y);
        }
    }
    return out;
}

std::function<bool(QRgb)> Exactly(QRgb colour) {
    return [colour](QRgb c) { return (c & 0xFFFFFFu) == (colour & 0xFFFFFFu); };
}

bool Contains(const Pixels& outer, const Pixels& inner) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

QImage Rgb32(const QImage& img) {
    return img.convertToFormat(QImage::Format_RGB32);
}

// --- Servo picture: the case 20..45 x 22..75 with its tabs 24..41 x 11..21
// and 76..86, each outlined on its outermost pixels, the seam on row 58, the
// arm turning on the hub pixel (33, 35) and reaching 28 from it to either
// tip, 10 wide at the hub and narrowing to 6 at 25.

const QRgb ServoEdge = qRgb(30, 22, 70);
const QRgb ServoSeam = qRgb(70, 56, 140);

TEST(PictureLayout, TheServoCaseItsTabsAndItsSeam) {
    for (const Ratio& r : Ratios) {
        SCOPED_TRACE(r.value());
        const QImage img = Rgb32(ServoPicture(50, r.value()));
        const struct {
            bool row; // a device row (else a column) through logical pixel `at`
            int at;
            Pixels edges;
        } cuts[] = {
            {true, 65, Lines(r, {20, 45})},                  // the case's sides
            {true, 19, Lines(r, {24, 41})},                  // the upper tab's sides
            {true, 80, Lines(r, {24, 41})},                  // the lower tab's sides
            {false, 22, Lines(r, {22, 75})},                 // the case's top and bottom
            {false, 28, Lines(r, {11, 21, 22, 75, 76, 86})}, // through both tabs
        };
        for (const auto& cut : cuts) {
            SCOPED_TRACE(testing::Message() << (cut.row ? "row " : "column ") << cut.at);
            const int device = r.start(cut.at);
            EXPECT_EQ(cut.row ? InRow(img, device, Exactly(ServoEdge))
                              : InColumn(img, device, Exactly(ServoEdge)),
                      cut.edges);
        }
        // The seam: one line high on row 58, across the whole inside of the
        // case (columns 21..44) and no further than its sides.
        EXPECT_EQ(InColumn(img, r.start(28), Exactly(ServoSeam)), Lines(r, {58}));
        const Pixels seam = InRow(img, r.start(58), Exactly(ServoSeam));
        EXPECT_TRUE(Contains(seam, Range(r.start(21), r.start(45))));
        EXPECT_TRUE(Contains(Range(r.start(20), r.start(45) + r.line()), seam));
    }
}

TEST(PictureLayout, TheServoCaseInDevicePixels) {
    // The same rule, worked out by hand for the case's outline: the first
    // device pixel of its left, right, top and bottom side. At 1.25 and 1.5
    // some of them fall where x * r ends in .5 and round up.
    const struct {
        qreal r;
        int left, right, top, bottom, width;
    } cases[] = {
        {1.0, 20, 45, 22, 75, 1},
        {1.25, 25, 56, 28, 94, 1},
        {1.5, 30, 68, 33, 113, 2},
        {2.0, 40, 90, 44, 150, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        const QImage img = Rgb32(ServoPicture(50, c.r));
        const int row = static_cast<int>(65 * c.r);
        const int column = static_cast<int>(22 * c.r) + 1;
        Pixels sides = Range(c.left, c.left + c.width);
        sides.merge(Range(c.right, c.right + c.width));
        Pixels ends = Range(c.top, c.top + c.width);
        ends.merge(Range(c.bottom, c.bottom + c.width));
        EXPECT_EQ(InRow(img, row, Exactly(ServoEdge)), sides);
        EXPECT_EQ(InColumn(img, column, Exactly(ServoEdge)), ends);
    }
}

bool IsArmGrey(QRgb c) {
    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
    return lo >= 150 && hi - lo <= 20;
}

TEST(PictureLayout, TheServoArmIsItsLogicalSizeAtEveryRatio) {
    for (const Ratio& r : Ratios) {
        SCOPED_TRACE(r.value());
        const qreal ratio = r.value();
        // The middle of hub pixel (33, 35) on the device grid.
        const qreal hubX = r.start(33) + r.line() / 2.0;
        // Picture 50: the arm lies level through the hub.
        const QImage level = Rgb32(ServoPicture(50, ratio));
        const Pixels across = InRow(level, r.start(35), IsArmGrey);
        ASSERT_FALSE(across.empty());
        const qreal left = *across.begin();
        const qreal right = *across.rbegin() + 1;
        EXPECT_NEAR(right - left, 56 * ratio, 1.5);
        EXPECT_NEAR((left + right) / 2, hubX, 1.0);
        // 12 from the hub the arm is 10 - 4 * 12 / 25 wide.
        const int side = static_cast<int>(std::floor(hubX - 12 * ratio));
        const qreal wide = (10 - 4 * 12 / 25.0) * ratio;
        const auto width = static_cast<qreal>(InColumn(level, side, IsArmGrey).size());
        EXPECT_GE(width, wide - 2.0);
        EXPECT_LE(width, wide + 0.5);
        // Picture 0: upright, 28 above and below the hub's middle.
        const qreal hubY = r.start(35) + r.line() / 2.0;
        const QImage upright = Rgb32(ServoPicture(0, ratio));
        const Pixels down = InColumn(upright, r.start(33), IsArmGrey);
        ASSERT_FALSE(down.empty());
        EXPECT_NEAR(*down.begin(), hubY - 28 * ratio, 1.0);
        EXPECT_NEAR(*down.rbegin() + 1, hubY + 28 * ratio, 1.0);
    }
}

// --- Stick field: a line down column 100 and along row 100 from column 1,
// and over their crossing a round knob 14 across, centred on pixel
// (100, 100).

const QRgb Black = qRgb(0, 0, 0);

TEST(PictureLayout, TheStickFieldsLines) {
    for (const Ratio& r : Ratios) {
        SCOPED_TRACE(r.value());
        const QImage img = Rgb32(StickFieldPicture(r.value()));
        EXPECT_EQ(InRow(img, r.start(40), Exactly(Black)), Lines(r, {100}));
        EXPECT_EQ(InRow(img, r.start(160), Exactly(Black)), Lines(r, {100}));
        EXPECT_EQ(InColumn(img, r.start(40), Exactly(Black)), Lines(r, {100}));
        // The level line begins on logical column 1, as far as the knob.
        const Pixels level = InRow(img, r.start(100), Exactly(Black));
        ASSERT_FALSE(level.empty());
        EXPECT_EQ(*level.begin(), r.start(1));
        EXPECT_TRUE(Contains(level, Range(r.start(1), r.start(90))));
    }
}

// The knob's width along device row (or column) `line`: the pixels it covers
// whole, plus the share of white each outermost pixel lost to the knob's
// rim, read from its red channel.
qreal KnobChord(const QImage& img, int line, bool row) {
    const QRgb rim = qRgb(96, 104, 128);
    const int n = row ? img.width() : img.height();
    auto at = [&](int i) { return row ? img.pixel(i, line) : img.pixel(line, i); };
    const int middle = n / 2;
    int first = middle;
    while (first > 0 && (at(first - 1) & 0xFFFFFFu) != 0xFFFFFFu) {
        --first;
    }
    int last = middle;
    while (last + 1 < n && (at(last + 1) & 0xFFFFFFu) != 0xFFFFFFu) {
        ++last;
    }
    auto share = [&](QRgb c) { return (255.0 - qRed(c)) / (255.0 - qRed(rim)); };
    return (last - first - 1) + share(at(first)) + share(at(last));
}

TEST(PictureLayout, TheKnobIsFourteenAcrossAndCentredOnPixel100) {
    for (const Ratio& r : Ratios) {
        SCOPED_TRACE(r.value());
        const QImage img = Rgb32(StickFieldPicture(r.value()));
        const qreal radius = 7 * r.value();
        const qreal centre = r.start(100) + r.line() / 2.0;
        // The rows and columns just beside the black lines, which cross the
        // knob's middle: their middles lie `off` from the knob's.
        const int before = r.start(100) - 1;
        const int after = r.start(100) + r.line();
        const qreal off = r.line() / 2.0 + 0.5;
        const qreal chord = 2 * std::sqrt(radius * radius - off * off);
        for (const int line : {before, after}) {
            SCOPED_TRACE(line);
            EXPECT_NEAR(KnobChord(img, line, true), chord, 0.45);
            EXPECT_NEAR(KnobChord(img, line, false), chord, 0.45);
        }
        // Centred: as much knob either side of the crossing.
        int first = r.start(100);
        while ((img.pixel(first - 1, before) & 0xFFFFFFu) != 0xFFFFFFu) {
            --first;
        }
        int last = r.start(100);
        while ((img.pixel(last + 1, before) & 0xFFFFFFu) != 0xFFFFFFu) {
            ++last;
        }
        EXPECT_NEAR((first + last + 1) / 2.0, centre, 0.5);
    }
}

// --- Logo: the two transmitters' waves from x = 10 to the white dot of
// radius 5 where they meet at (112, 30); the name in strokes 2.5 wide over
// the letters' 20..122 x 57..73, whose square ends and mitred corners reach
// 19..123 x 54..76; and the rule under it, one line high on row 78 over
// columns 20..120.

const QRgb Rule = qRgb(255, 190, 60);

TEST(PictureLayout, TheLogosRule) {
    for (const Ratio& r : Ratios) {
        SCOPED_TRACE(r.value());
        const QImage img = Rgb32(LogoPicture(r.value()));
        EXPECT_EQ(InColumn(img, r.start(70), Exactly(Rule)), Lines(r, {78}));
        const Pixels rule = InRow(img, r.start(78), Exactly(Rule));
        EXPECT_TRUE(Contains(rule, Range(r.start(20), r.start(121))));
        EXPECT_TRUE(Contains(Range(r.start(19), r.start(122)), rule));
    }
}

// The bounding box, in device pixels, of the pixels `is` picks.
QRectF Bounds(const QImage& img, const std::function<bool(QRgb)>& is) {
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (is(img.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return QRectF(box);
}

void ExpectBounds(const QRectF& got, const QRectF& logical, qreal ratio) {
    const QRectF want(logical.topLeft() * ratio, logical.bottomRight() * ratio);
    EXPECT_NEAR(got.left(), want.left(), 1.5);
    EXPECT_NEAR(got.right(), want.right(), 1.5);
    EXPECT_NEAR(got.top(), want.top(), 1.5);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1.5);
}

TEST(PictureLayout, TheLogosWavesAndNameAreTheirLogicalSizeAtEveryRatio) {
    // The name's white, below the white dot where the waves meet.
    const auto white = [](QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) >= 170; };
    // The waves' orange and light blue.
    const auto wave = [](QRgb c) {
        const bool orange = qRed(c) >= 200 && qBlue(c) <= 90;
        const bool blue = qBlue(c) >= 200 && qGreen(c) >= 160 && qRed(c) <= 180;
        return orange || blue;
    };
    for (const Ratio& r : Ratios) {
        SCOPED_TRACE(r.value());
        const qreal ratio = r.value();
        const QImage img = Rgb32(LogoPicture(ratio));
        const int split = r.start(46);
        const QImage name = img.copy(0, split, img.width(), r.start(77) - split);
        const QRectF nameBox = Bounds(name, white).translated(0, split);
        ExpectBounds(nameBox, QRectF(QPointF(19, 54), QPointF(123, 76)), ratio);
        const QRectF waves = Bounds(img.copy(0, 0, img.width(), r.start(70)), wave);
        ExpectBounds(waves, QRectF(QPointF(9, 8), QPointF(107, 54)), ratio);
    }
}

} // namespace
