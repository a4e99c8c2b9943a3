// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mixer.h"
#include "support/ProgramLoad.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds a record whose defaults let a row name only what it is about: forward direction, 80
// percent gain, no override, and a gain range of -6359 to 6359. The mode decides how the rest is
// read: below 8 it is Training with that number as the gain channel, so Config(5) blends by AUX1,
// and from 8 up it is Gaming, where the gain applies and the direction and range play no part.
TFlashConfig Config(std::uint8_t mode, std::int8_t dir = 1, std::int8_t gain = 80,
                    std::uint8_t mask = 0, std::int16_t low = -6359, std::int16_t high = 6359) {
    TFlashConfig c{};
    c.ModeGainChan = mode;
    c.GainDir = dir;
    c.RxGainPct = gain;
    c.OverrideMask = mask;
    c.GainLow = low;
    c.GainHigh = high;
    return c;
}

// Sticks at rest. Gear is a switch and has no centre, so it sits at its off value, -6359, and not
// at 0; a gear slot at rest is therefore well away from 24000.
TxChannels Neutral() {
    return {0, 0, 0, 0, GearOffValue, 0, 0};
}

// Changes a copy and returns it, so calls can be nested to set several channels in one row. The
// index is a channel number (ChRudder and so on), not a servo slot, and must lie within the array
// because nothing checks it.
TxChannels With(TxChannels t, int ch, std::int16_t v) {
    t[static_cast<std::size_t>(ch)] = v;
    return t;
}

// One row of the table. Rows are filled by position, so the field order matters: swapping the two
// adjacent On flags would still compile. The slot counts servo outputs, while the channel arrays
// are indexed by channel number.
struct MixCase {
    const char* name;
    TFlashConfig config;
    TxChannels tx1;
    TxChannels tx2;
    bool tx1On;
    bool tx2On;
    int slot;
    int expected;
};

// The initial record has mode 0x85, which is Gaming, with 80 percent gain and no override.
const TFlashConfig Initial = TFlashConfig::fromBytes(InitialFlashConfigBytes);
// Servo slot numbers, which differ from the Ch constants: the rudder is slot 0 but channel 3, and
// ServoChannelMap leads from one to the other.
constexpr int Rudder = 0, Throttle = 1, Aileron = 2, Gear = 3, Elevator = 4, Aux1 = 5;

// Gaming scales both transmitters by the gain and truncates each term before adding: at 50
// percent, -6251 gives -3125 and 6420 gives 3210, so 24085. Results are held to 16000 to 32000:
// two gears at -6359 and 80 percent would reach 13826. In Training the gain position stops at the
// ends of its range; without that, training_beyond_high would give 27023. In range_wraps_negative
// the width of 40000 is -25536 in 16 bits, so the channel acts as a switch; a plain blend would
// give 28710.
const MixCase MixCases[] = {
    {"start_rudder", Initial, Neutral(), Neutral(), true, true, Rudder, 24000},
    {"start_throttle", Initial, Neutral(), Neutral(), true, true, Throttle, 24000},
    {"start_aileron", Initial, Neutral(), Neutral(), true, true, Aileron, 24000},
    {"start_elevator", Initial, Neutral(), Neutral(), true, true, Elevator, 24000},
    {"start_aux1", Initial, Neutral(), Neutral(), true, true, Aux1, 24000},
    {"start_gear_limited", Initial, Neutral(), Neutral(), true, true, Gear, 16000},
    {"tx2_off_gear_passes", Initial, Neutral(), Neutral(), true, false, Gear, 17641},
    {"tx1_off_passes_tx2", Initial, With(Neutral(), ChRudder, 3000),
     With(Neutral(), ChRudder, -2000), false, true, Rudder, 22000},
    {"both_off", Initial, With(Neutral(), ChRudder, 3000), Neutral(), false, false, Rudder, 0},
    {"gaming_upper_limit", Initial, With(Neutral(), ChRudder, 6420),
     With(Neutral(), ChRudder, 6420), true, true, Rudder, 32000},
    {"gaming_halves_truncate", Config(0x80, 1, 50), With(Neutral(), ChRudder, -6251),
     With(Neutral(), ChRudder, 6420), true, true, Rudder, 24085},
    {"gaming_override", Config(0x80, 1, 80, 1u << ChAileron), With(Neutral(), ChAileron, 3000),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 27000},
    {"gaming_negative_gain", Config(0x80, 1, -100), With(Neutral(), ChRudder, 1000),
     With(Neutral(), ChRudder, 500), true, true, Rudder, 22500},
    // 8 or more is Gaming, whatever bit 7 says: 800 - 2400 + 24000. Read as
    // Training (bit 7 clear), gain channel 8 would blend to 23000 instead.
    {"gaming_mode_0x08", Config(0x08, 1, 80), With(Neutral(), ChRudder, 1000),
     With(Neutral(), ChRudder, -3000), true, true, Rudder, 22400},
    {"gaming_mode_0x7f", Config(0x7F, 1, 80), With(Neutral(), ChRudder, 1000),
     With(Neutral(), ChRudder, -3000), true, true, Rudder, 22400},
    // Training, gain channel AUX1, TX1 rudder 6420, TX2 rudder -6251.
    {"training_aux1_low", Config(5), With(With(Neutral(), ChRudder, 6420), ChAux1, -6359),
     With(Neutral(), ChRudder, -6251), true, true, Rudder, 17749},
    {"training_aux1_centre", Config(5), With(With(Neutral(), ChRudder, 6420), ChAux1, 0),
     With(Neutral(), ChRudder, -6251), true, true, Rudder, 24085},
    {"training_aux1_high", Config(5), With(With(Neutral(), ChRudder, 6420), ChAux1, 6359),
     With(Neutral(), ChRudder, -6251), true, true, Rudder, 30420},
    {"training_aux1_reversed", Config(5, -1), With(With(Neutral(), ChRudder, 6420), ChAux1, 6359),
     With(Neutral(), ChRudder, -6251), true, true, Rudder, 17749},
    {"training_dir_zero_is_reversed", Config(5, 0),
     With(With(Neutral(), ChRudder, 6420), ChAux1, 6359), With(Neutral(), ChRudder, -6251), true,
     true, Rudder, 17749},
    {"training_gain_slot_follows_tx1", Config(5), With(Neutral(), ChAux1, 6359),
     With(Neutral(), ChAux1, -3000), true, true, Aux1, 30359},
    {"training_gear_on", Config(4), With(With(Neutral(), ChAileron, 3000), ChGear, 6359),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 27000},
    {"training_gear_off", Config(4), With(Neutral(), ChAileron, 3000),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 22000},
    {"training_gear_on_reversed", Config(4, -1),
     With(With(Neutral(), ChAileron, 3000), ChGear, 6359), With(Neutral(), ChAileron, -2000), true,
     true, Aileron, 22000},
    {"training_gear_off_reversed", Config(4, -1), With(Neutral(), ChAileron, 3000),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 27000},
    {"training_beyond_high", Config(0), With(With(Neutral(), ChAileron, 3000), ChThrottle, 6420),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 27000},
    {"training_near_low", Config(0), With(With(Neutral(), ChAileron, 3000), ChThrottle, -6251),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 22042},
    // AUX2 as the gain channel, three quarters up: range 12718, pos 9539,
    // shares 9539 and 3179; 3000 * 9539 / 12718 = 2250 and -2000 * 3179 /
    // 12718 = -499, each truncated toward zero.
    {"training_aux2", Config(6), With(With(Neutral(), ChAileron, 3000), ChAux2, 3180),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 25751},
    {"training_override_wins", Config(0, 1, 80, 1u << ChAileron),
     With(With(Neutral(), ChAileron, 3000), ChThrottle, -6359), With(Neutral(), ChAileron, -2000),
     true, true, Aileron, 27000},
    // Gain channel 7 counts as a channel value of 0, not as TX1's AUX2
    // (index 6), which at 6359 would give TX1 the whole share (27000).
    {"training_gain_channel_7", Config(7), With(With(Neutral(), ChAileron, 3000), ChAux2, 6359),
     With(Neutral(), ChAileron, -2000), true, true, Aileron, 24500},
    {"override_ignored_with_one_tx", Config(0x80, 1, 80, 0x3F), With(Neutral(), ChAileron, 3000),
     With(Neutral(), ChAileron, -2000), false, true, Aileron, 22000},
    // Degenerate ranges (only a readback brings them): the gain channel
    // switches at GainLow between the two transmitters.
    {"range_zero_at_low_tx1", Config(5, 1, 80, 0, 100, 100),
     With(With(Neutral(), ChAileron, 3000), ChAux1, 100), With(Neutral(), ChAileron, -2000), true,
     true, Aileron, 27000},
    {"range_zero_below_tx2", Config(5, 1, 80, 0, 100, 100),
     With(With(Neutral(), ChAileron, 3000), ChAux1, 99), With(Neutral(), ChAileron, -2000), true,
     true, Aileron, 22000},
    {"range_zero_reversed", Config(5, -1, 80, 0, 100, 100),
     With(With(Neutral(), ChAileron, 3000), ChAux1, 100), With(Neutral(), ChAileron, -2000), true,
     true, Aileron, 22000},
    // Without the switch these would add both transmitters at full weight:
    // 24000 + 6420 + 6420 wraps to a negative 16-bit value.
    {"range_negative_below_low", Config(5, 1, 80, 0, 6359, -6359),
     With(With(Neutral(), ChAileron, 6420), ChAux1, 0), With(Neutral(), ChAileron, 6000), true,
     true, Aileron, 30000},
    {"range_negative_at_high_end", Config(5, 1, 80, 0, 0, -6359),
     With(With(Neutral(), ChAileron, 6420), ChAux1, 6359), With(Neutral(), ChAileron, 6000), true,
     true, Aileron, 30420},
    {"range_wraps_negative", Config(5, 1, 80, 0, -20000, 20000),
     With(With(Neutral(), ChAileron, 3000), ChAux1, 0), With(Neutral(), ChAileron, 6420), true,
     true, Aileron, 27000},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MixCase.
// Without it a failing row would be printed as a dump of raw bytes instead of its name.
void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.name;
}

class MixerTable : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixerTable, GivesTheServoOutput) {
    const MixCase& c = GetParam();
    EXPECT_EQ(MixServoOutput(c.slot, c.tx1On, c.tx2On, c.config, c.tx1, c.tx2), c.expected);
}

// The row's name becomes part of the test's name, so a single case can be picked with a filter.
// GoogleTest requires these names to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, MixerTable, ::testing::ValuesIn(MixCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Mixer, NoTransmitterGivesZeroOnEverySlot) {
    // No channel is 0, so a contribution leaking in from either transmitter is not hidden by a
    // neutral stick.
    const TxChannels busy{3000, -2000, 1000, 6420, 6359, -6359, 500};
    // Gaming, Training, and Gaming with the override bits of channels 0 to 5 set, which covers the
    // channels of all six slots. The expected 0 lies below the lower limit of 16000, so having no
    // transmitter must bypass both the centre offset and the limits.
    for (const TFlashConfig& config : {Initial, Config(5), Config(0x80, 1, 80, 0x3F)}) {
        for (int slot = 0; slot < ServoSlotCount; ++slot) {
            EXPECT_EQ(MixServoOutput(slot, false, false, config, busy, busy), 0) << slot;
        }
    }
}

// The short overload takes its channels and configuration from the global records. They are shared
// by the whole test process, hence the reset before the test and again after it.
TEST(Mixer, ReadsTheProcessWideRecords) {
    ResetRecords();
    Tx1Channels[ChRudder] = 6420;
    Tx2Channels[ChRudder] = 6420;
    // Each transmitter gives 6420 * 80 / 100 = 5136, and 24000 + 10272 is cut to 32000.
    EXPECT_EQ(MixServoOutput(0, true, true), 32000);
    FlashConfig.OverrideMask = 1u << ChRudder;
    // The override hands the channel to TX1 alone and at full weight, without the 80 percent gain:
    // 24000 + 6420. The mask bit is numbered by channel, so it is bit 3 although the rudder is
    // slot 0.
    EXPECT_EQ(MixServoOutput(0, true, true), 30420);
    ResetRecords();
}

// Any 8-byte record and any channel values: the result is produced without
// overflow (the sanitizer build traps on it), lies in the 16-bit range, and
// depends on nothing but the inputs.
TEST(Mixer, EveryRecordIsSafe) {
    // A fixed seed makes a failure repeat on the next run with the same standard library.
    std::mt19937 rng(20261220);
    // The distribution draws int because the standard does not allow it to be instantiated with a
    // byte type; the value is narrowed afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::uniform_int_distribution<int> realistic(-6359, 6420);
    for (int iter = 0; iter < 200000; ++iter) {
        TFlashConfig::Bytes b{};
        for (auto& x : b) {
            x = static_cast<std::uint8_t>(byte(rng));
        }
        const TFlashConfig config = TFlashConfig::fromBytes(b);
        TxChannels tx1{}, tx2{};
        // Even rounds draw from the full 16-bit range to look for overflow; odd rounds stay within
        // control values, where the result can also be bounded.
        const bool wide = (iter % 2) == 0;
        // Fills AUX2 too. It has no servo slot, but a random record may choose it as the gain
        // channel.
        for (int ch = 0; ch < ChannelCount; ++ch) {
            tx1[static_cast<std::size_t>(ch)] =
                static_cast<std::int16_t>(wide ? value(rng) : realistic(rng));
            tx2[static_cast<std::size_t>(ch)] =
                static_cast<std::int16_t>(wide ? value(rng) : realistic(rng));
        }
        for (int slot = 0; slot < ServoSlotCount; ++slot) {
            // Bits 2 and 3 of the counter switch the transmitters, independently of bit 0, which
            // picks the value range. Every 16 rounds thus cover all four on/off pairs with both
            // kinds of values.
            const bool on1 = (iter & 4) == 0, on2 = (iter & 8) == 0;
            const int r1 = MixServoOutput(slot, on1, on2, config, tx1, tx2);
            const int r2 = MixServoOutput(slot, on1, on2, config, tx1, tx2);
            ASSERT_EQ(r1, r2);
            // With both transmitters off the output is 0, far below the centre, so the bound
            // cannot apply.
            if (!wide && (on1 || on2)) {
                // Realistic channel values never wrap: the result stays within
                // the largest magnitude scaled by the largest RX gain (1.28)
                // for both transmitters, around the centre.
                const int lo =
                    std::min<int>(tx1[ServoChannelMap[slot]], tx2[ServoChannelMap[slot]]);
                const int hi =
                    std::max<int>(tx1[ServoChannelMap[slot]], tx2[ServoChannelMap[slot]]);
                // 256 / 100 is twice 1.28, the gain being a signed byte that reaches -128. For a
                // largest value of 6420 the limit is 16435 + 1. Training and override stay well
                // inside it, since they give at most one full transmitter's share.
                const int limit = std::max(std::abs(lo), std::abs(hi)) * 256 / 100 + 1;
                ASSERT_GE(r1, ServoCentre - limit) << "slot " << slot;
                ASSERT_LE(r1, ServoCentre + limit) << "slot " << slot;
            }
        }
    }
}

TEST(Records, InitialValues) {
    ResetRecords();
    EXPECT_EQ(FlashConfig.bytes(), InitialFlashConfigBytes);
    EXPECT_EQ(FlashConfig.ModeGainChan, 0x85);
    EXPECT_EQ(FlashConfig.GainDir, 1);
    EXPECT_EQ(FlashConfig.RxGainPct, 80);
    EXPECT_EQ(FlashConfig.OverrideMask, 0);
    // The cast turns the field into a plain 16-bit number for the comparison.
    EXPECT_EQ(static_cast<std::int16_t>(FlashConfig.GainLow), -6359);
    EXPECT_EQ(static_cast<std::int16_t>(FlashConfig.GainHigh), 6359);
    const TxChannels neutral{0, 0, 0, 0, -6359, 0, 0};
    EXPECT_EQ(Tx1Channels, neutral);
    EXPECT_EQ(Tx2Channels, neutral);
    for (auto v : ServoOutputs) {
        EXPECT_EQ(v, 24000);
    }
    for (auto f : StickDragFlags) {
        EXPECT_EQ(f, 0);
    }
}

// The bytes are spelled out here so that the record as loaded and the constant used by the reset
// are each held against an independent copy; comparing them only with each other would miss a
// change to both.
TEST(Records, FlashConfigHoldsTheInitialBytesFromProgramLoad) {
    const TFlashConfig::Bytes initial{0x85, 0x01, 0x50, 0x00, 0x29, 0xE7, 0xD7, 0x18};
    EXPECT_EQ(FlashConfigAtLoad, initial);
    EXPECT_EQ(InitialFlashConfigBytes, initial) << "what ResetRecords puts back";
}

// Values set through the fields must land at fixed offsets with the low byte first: 0x1234 becomes
// 34 12, and -2 becomes FE FF. The bytes of the fields left alone must keep their initial values.
TEST(Records, FieldsWriteTheDeviceLayout) {
    TFlashConfig c = TFlashConfig::fromBytes(InitialFlashConfigBytes);
    c.GainLow = static_cast<std::int16_t>(0x1234);
    c.GainHigh = static_cast<std::int16_t>(-2);
    c.GainDir = -1;
    const TFlashConfig::Bytes expected{0x85, 0xFF, 0x50, 0x00, 0x34, 0x12, 0xFE, 0xFF};
    EXPECT_EQ(c.bytes(), expected);
}

TEST(Records, ProgrammingBlockIsRecordThenTwentyZeros) {
    const auto block = MakeProgrammingBlock(TFlashConfig::fromBytes(InitialFlashConfigBytes));
    // Stops the test on a wrong size, so that the loops below cannot read past the end of the
    // block.
    ASSERT_EQ(block.size(), 28u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(block[i], InitialFlashConfigBytes[i]);
    }
    for (std::size_t i = 8; i < 28; ++i) {
        EXPECT_EQ(block[i], 0);
    }
}

// UiChannelMap goes from screen position to channel, so position 1, the elevator, reads channel 2.
// ServoChannelMap goes from slot to channel and has no entry 6, so AUX2 never drives a servo and
// matters to the mixer only as a gain channel. Reordering either table would silently connect
// controls to the wrong channels.
TEST(Records, Tables) {
    EXPECT_EQ(UiChannelMap, (std::array<int, 7>{1, 2, 0, 3, 4, 5, 6}));
    EXPECT_EQ(ServoChannelMap, (std::array<int, 6>{3, 0, 1, 4, 2, 5}));
    EXPECT_EQ(ChannelColors[1], (Rgb{128, 0, 0}));
    EXPECT_EQ(ChannelColors[6], (Rgb{0, 0, 128}));
}

} // namespace
