// SPDX-License-Identifier: GPL-3.0-or-later
// The stick and slider conversions and the widget-free stick drag.
#include "Records.h"
#include "StickDrag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Checks the arithmetic that turns a pointer position or slider step into a channel value, then
// the stick drag that uses it, with plain fakes in place of widgets. Each conversion is compared
// twice: against an extended-precision reference where the host's long double has a 64-bit
// significand, and against fixed results on any host. The drag tests follow one path:
// BeginStickDrag raises the panel's flag and centres the knob, then MoveStick clamps the pointer,
// moves the knob and writes two channels. Flags and channels are globals shared by the tests, so
// the fixture resets the records around each one.
constexpr bool HostHasX87LongDouble = std::numeric_limits<long double>::digits == 64;

// The conversions as the extended-precision products they were defined by.
long double StickReference(int p) {
    // The factor is the double nearest 0.0132, widened without regaining precision. It lies a hair
    // below 0.0132, so p = 13 gives 25 x 168.96 just under 4224 and truncates to 4223. The same
    // product held in a double would round up to 4224.
    return std::trunc(static_cast<long double>((38 - p) * 12800) *
                      static_cast<long double>(0.0132));
}
long double AuxReference(int q) {
    // One slider step is worth 127.1875, so q = 8 gives 1017.5 and truncates to 1017. Truncation
    // goes toward zero, which keeps negative steps the mirror image of positive ones.
    return std::trunc(static_cast<long double>(q) * 12718.75L * static_cast<long double>(0.01));
}

TEST(StickAxisValue, MatchesExtendedPrecisionProductAtEveryPosition) {
    if constexpr (!HostHasX87LongDouble) {
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    } else {
        for (int p = 0; p <= 75; ++p) {
            EXPECT_EQ(static_cast<long double>(StickAxisValue(p)), StickReference(p))
                << "p = " << p;
        }
    }
}

TEST(AuxSliderValue, MatchesExtendedPrecisionProductAtEveryPosition) {
    if constexpr (!HostHasX87LongDouble) {
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    } else {
        for (int q = -50; q <= 50; ++q) {
            EXPECT_EQ(static_cast<long double>(AuxSliderValue(q)), AuxReference(q)) << "q = " << q;
        }
    }
}

// Known results, on any host: the ends, the centre, and the two whole-number
// products that truncate one short.
TEST(StickAxisValue, KnownResults) {
    // Zero sits at p = 38, not midway, so the ends differ: 38 steps x 168.96 gives 6420 at p = 0,
    // but only 37 steps give -6251 at p = 75.
    const std::vector<std::pair<int, int>> cases{
        {0, 6420}, {1, 6251},  {12, 4392},  {13, 4223},  {14, 4055},  {37, 168},
        {38, 0},   {39, -168}, {62, -4055}, {63, -4223}, {74, -6082}, {75, -6251},
    };
    for (const auto& [p, value] : cases) {
        EXPECT_EQ(StickAxisValue(p), value) << "p = " << p;
    }
}

TEST(AuxSliderValue, KnownResults) {
    const std::vector<std::pair<int, int>> cases{
        {0, 0},     {1, 127},   {8, 1017},   {16, 2035},   {32, 4070},   {49, 6232},
        {50, 6359}, {-1, -127}, {-8, -1017}, {-16, -2035}, {-49, -6232}, {-50, -6359},
    };
    for (const auto& [q, value] : cases) {
        EXPECT_EQ(AuxSliderValue(q), value) << "q = " << q;
    }
}

struct FakeKnob : StickKnob {
    // The resting place: a knob drawn 100 pixels into its picture shows at 38 when the picture is
    // at -62.
    int left = -62;
    int top = -62;
    int moves = 0;
    void moveTo(int l, int t) override {
        left = l;
        top = t;
        ++moves;
    }
};

struct FakeField : StickField {
    int w = 75;
    int h = 75;
    int width() const override { return w; }
    int height() const override { return h; }
};

struct PanelAxes {
    int index;
    TxChannels* channels;
    int horizontal;
    int vertical;
};

const std::vector<PanelAxes>& AllPanels() {
    static const std::vector<PanelAxes> panels{
        {0, &Tx1Channels, ChRudder, ChThrottle},
        {1, &Tx1Channels, ChAileron, ChElevator},
        {2, &Tx2Channels, ChRudder, ChThrottle},
        {3, &Tx2Channels, ChAileron, ChElevator},
    };
    return panels;
}

class StickDrag : public ::testing::Test {
protected:
    void SetUp() override { ResetRecords(); }
    void TearDown() override { ResetRecords(); }
};

// The picture's corner goes 100 pixels up and left of the pointer, so (10, 20) gives (-90, -80).
// Channels wait for the first move.
TEST_F(StickDrag, BeginCentresKnobOnPointerAndChangesNoValue) {
    for (const PanelAxes& panel : AllPanels()) {
        ResetRecords();
        FakeKnob picture;
        BeginStickDrag(panel.index, picture, 10, 20);
        EXPECT_EQ(StickDragFlags[static_cast<std::size_t>(panel.index)], 1) << panel.index;
        EXPECT_EQ(picture.left, -90);
        EXPECT_EQ(picture.top, -80);
        EXPECT_EQ(Tx1Channels, (TxChannels{0, 0, 0, 0, GearOffValue, 0, 0}));
        EXPECT_EQ(Tx2Channels, (TxChannels{0, 0, 0, 0, GearOffValue, 0, 0}));
    }
}

TEST_F(StickDrag, MoveWithoutDragDoesNothing) {
    FakeKnob picture;
    FakeField field;
    // No BeginStickDrag came first, so even a position at the field's corner must be ignored.
    MoveStick(1, field, picture, 0, 75);
    EXPECT_EQ(picture.moves, 0);
    EXPECT_EQ(Tx1Channels[ChAileron], 0);
    EXPECT_EQ(Tx1Channels[ChElevator], 0);
}

TEST_F(StickDrag, MoveWritesOnlyThePanelsTwoChannels) {
    for (const PanelAxes& panel : AllPanels()) {
        ResetRecords();
        FakeKnob picture;
        FakeField field;
        BeginStickDrag(panel.index, picture, 38, 38);
        // 13 and 63 lie 25 steps either side of the centre, so a swapped axis or a wrong sign
        // shows up in the expected 4223 and -4223.
        MoveStick(panel.index, field, picture, 13, 63);
        EXPECT_EQ(picture.left, -87) << panel.index;
        EXPECT_EQ(picture.top, -37) << panel.index;
        TxChannels expected{0, 0, 0, 0, GearOffValue, 0, 0};
        expected[static_cast<std::size_t>(panel.horizontal)] = 4223;
        expected[static_cast<std::size_t>(panel.vertical)] = -4223;
        const TxChannels neutral{0, 0, 0, 0, GearOffValue, 0, 0};
        EXPECT_EQ(*panel.channels, expected) << panel.index;
        EXPECT_EQ(panel.channels == &Tx1Channels ? Tx2Channels : Tx1Channels, neutral)
            << panel.index;
    }
}

TEST_F(StickDrag, MoveClampsToTheFieldItIsGiven) {
    struct Case {
        int fieldW, fieldH, x, y, clampedX, clampedY;
    };
    // Both bounds are inclusive: 75 is a valid position in a field 75 wide, and 76 falls back to
    // it. The 50 x 60 case proves that the limits come from the field passed in, each axis with
    // its own.
    const std::vector<Case> cases{
        {75, 75, -30, 200, 0, 75}, {75, 75, 200, -30, 75, 0}, {75, 75, 75, 0, 75, 0},
        {75, 75, 76, -1, 75, 0},   {75, 75, 38, 38, 38, 38},  {50, 60, 55, 70, 50, 60},
    };
    for (const Case& c : cases) {
        ResetRecords();
        FakeKnob picture;
        FakeField field;
        field.w = c.fieldW;
        field.h = c.fieldH;
        BeginStickDrag(0, picture, 38, 38);
        MoveStick(0, field, picture, c.x, c.y);
        EXPECT_EQ(picture.left, c.clampedX - 100) << c.x << "," << c.y;
        EXPECT_EQ(picture.top, c.clampedY - 100) << c.x << "," << c.y;
        EXPECT_EQ(Tx1Channels[ChRudder], StickAxisValue(c.clampedX));
        EXPECT_EQ(Tx1Channels[ChThrottle], StickAxisValue(c.clampedY));
    }
}

} // namespace
