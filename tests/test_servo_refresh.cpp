// SPDX-License-Identifier: GPL-3.0-or-later
// The 20 ms servo refresh: outputs from the mixer, limited in place, shown as
// servo pictures in the image of each slot, with the mix labels refreshed.
#include "ServoRefresh.h"
#include "support/LiveFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

TEST(ServoRefreshMath, LimitsToTheServoSpan) {
    const struct {
        int in;
        int out;
    } cases[] = {{0, 16000},     {-32768, 16000}, {15999, 16000}, {16000, 16000}, {24000, 24000},
                 {32000, 32000}, {32001, 32000},  {32767, 32000}, {13826, 16000}, {17641, 17641}};
    for (const auto& c : cases) {
        EXPECT_EQ(LimitServoOutput(static_cast<std::int16_t>(c.in)), c.out) << c.in;
    }
}

TEST(ServoRefreshMath, PictureNumbersAtTheBinEdges) {
    const struct {
        int v;
        int k;
    } cases[] = {{16000, 25}, {16319, 25}, {16320, 26}, {23680, 49}, {23679, 48}, {23999, 49},
                 {24000, 50}, {24319, 50}, {24320, 51}, {31999, 74}, {32000, 75}};
    for (const auto& c : cases) {
        EXPECT_EQ(ServoPictureNumber(c.v), c.k) << c.v;
    }
}

TEST(ServoRefreshMath, PictureNumberMatchesTheScaledOffsetForm) {
    // 50 + (v - 24000) * 50 / 16000, rounded down, for every limited output.
    for (int v = ServoMin; v <= ServoMax; ++v) {
        const int scaled = static_cast<int>(std::floor(50.0 + (v - 24000) * 50.0 / 16000.0));
        ASSERT_EQ(ServoPictureNumber(v), scaled) << v;
    }
}

class ServoRefreshTest : public LiveFixture {
protected:
    void expectShown(int slot, int output, int picture) {
        EXPECT_EQ(ServoOutputs[static_cast<std::size_t>(slot)], output) << "slot " << slot;
        EXPECT_EQ(ShownServoPicture(servoImage(slot)), picture) << "slot " << slot;
    }
};

TEST_F(ServoRefreshTest, StartShowsNeutralServosAndTheGearLimited) {
    form().Timer1Timer();
    for (int slot : {0, 1, 2, 4, 5}) {
        expectShown(slot, 24000, 50);
    }
    // Gaming at 80 %: -5087 - 5087 + 24000, limited.
    expectShown(3, 16000, 25);
}

TEST_F(ServoRefreshTest, BothTransmittersOffGiveTheLowEndEverywhere) {
    box("TX1_On")->setChecked(false);
    box("TX2_On")->setChecked(false);
    form().Timer1Timer();
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        expectShown(slot, 16000, 25);
    }
}

TEST_F(ServoRefreshTest, OutputsAtTheBinEdgesPickTheirPictures) {
    // With TX2 off, TX1 passes through unchanged, so a channel value of
    // v - 24000 makes the mixer give v.
    box("TX2_On")->setChecked(false);
    const struct {
        int mixed;
        int stored;
        int picture;
    } cases[] = {{16319, 16319, 25}, {16320, 16320, 26}, {23999, 23999, 49},
                 {24000, 24000, 50}, {24319, 24319, 50}, {31999, 31999, 74},
                 {32000, 32000, 75}, {32767, 32000, 75}, {15000, 16000, 25}};
    for (const auto& c : cases) {
        for (int slot = 0; slot < ServoSlotCount; ++slot) {
            Tx1Channels[static_cast<std::size_t>(ServoChannelMap[static_cast<std::size_t>(slot)])] =
                static_cast<std::int16_t>(c.mixed - 24000);
        }
        form().Timer1Timer();
        for (int slot = 0; slot < ServoSlotCount; ++slot) {
            SCOPED_TRACE(c.mixed);
            expectShown(slot, c.stored, c.picture);
        }
    }
}

TEST_F(ServoRefreshTest, EachSlotIsDrawnIntoItsOwnImage) {
    // A different output per slot, so a slot drawn into another slot's image
    // shows the wrong picture.
    box("TX2_On")->setChecked(false);
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        const int picture = 30 + 7 * slot;
        Tx1Channels[static_cast<std::size_t>(ServoChannelMap[static_cast<std::size_t>(slot)])] =
            static_cast<std::int16_t>(8000 + 320 * picture - 24000);
    }
    form().Timer1Timer();
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        expectShown(slot, 8000 + 320 * (30 + 7 * slot), 30 + 7 * slot);
    }
}

TEST_F(ServoRefreshTest, TheTickRefreshesTheMixLabels) {
    slider("RXGain")->setValue(63);
    label("TX1MixLable")->setText(QStringLiteral("?"));
    form().Timer1Timer();
    EXPECT_EQ(label("TX1MixLable")->text(), QStringLiteral("63%"));
    EXPECT_EQ(label("TX2MixLable")->text(), QStringLiteral("63%"));
}

TEST_F(ServoRefreshTest, TheRunningTimersFirstTickRefreshes) {
    EXPECT_EQ(form().Timer1()->interval(), 20);
    box("TX1_On")->setChecked(false);
    box("TX2_On")->setChecked(false);
    // Counted after the window's own handler, so the refresh of a tick is
    // done when the count shows it. The wait is for the loop to deliver a
    // tick at all, however busy the machine; 30 s is no measure of speed.
    int ticks = 0;
    QObject::connect(form().Timer1(), &QTimer::timeout, &form(), [&ticks] { ++ticks; });
    form().Timer1()->start();
    ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }, 30000));
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        expectShown(slot, 16000, 25);
    }
    EXPECT_EQ(label("TX1MixLable")->text(), QStringLiteral("0%"));
}

} // namespace
