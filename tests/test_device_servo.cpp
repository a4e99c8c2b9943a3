// SPDX-License-Identifier: GPL-3.0-or-later
// The servo data message and its words, which must match 80-bit extended
// arithmetic bit for bit on every host.
#include "support/DeviceFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

constexpr int Offsets[7] = {1024, 5120, 4096, 2048, 6144, 0, 3072};

TEST(ServoWord, ScaleIsTheDoubleNearestToEightHundredths) {
    EXPECT_EQ(std::ldexp(static_cast<double>(ServoScaleSignificand), ServoScaleExponent), 0.08);
    EXPECT_GT(static_cast<long double>(ServoScaleSignificand) / (1ULL << 56) * 25, 2.0L)
        << "slightly above 0.08";
}

struct WordCase {
    int v;
    int offset;
    int w;
};

TEST(ServoWord, KnownValues) {
    const WordCase cases[] = {
        {24000, 0, 512},     {24000, 6144, 6656}, {32000, 1024, 2176}, {32000, 0, 1152},
        {16000, 1024, 895},  {16001, 1024, 896},  {16000, 0, -128},    {20000, 0, 191},
        {23975, 1024, 1534}, {23975, 0, 509},     {24025, 1024, 1538}, {24000, 3072, 3584},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServoWord(static_cast<std::int16_t>(c.v), c.offset), c.w)
            << "v " << c.v << " offset " << c.offset;
    }
}

// The reference: the same three operations in the host's long double, when
// that is the x87 80-bit format (64-bit significand, round to nearest even).
TEST(ServoWord, MatchesExtendedPrecisionForEveryValueAndOffset) {
    if (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double has no 64-bit significand on this host";
    }
    const long double scale = 0.08; // the double, widened exactly
    int compared = 0, belowExact = 0;
    for (int v = -32768; v <= 32767; ++v) {
        for (int offset : Offsets) {
            volatile long double product = static_cast<long double>(v - 24000) * scale;
            volatile long double centred = product + 512.0L;
            volatile long double w = centred + static_cast<long double>(offset);
            const int expected = static_cast<int>(w);
            const int got = ServoWord(static_cast<std::int16_t>(v), offset);
            if (got != expected) {
                ADD_FAILURE() << "v " << v << " offset " << offset << ": " << got << " instead of "
                              << expected;
                return;
            }
            ++compared;
            // Exact: (v - 24000) * 2 / 25 + 512 + offset, truncated.
            const long long num = (v - 24000) * 2LL + (512LL + offset) * 25;
            belowExact += v >= 16000 && v <= 32000 && num / 25 != got ? 1 : 0;
        }
    }
    EXPECT_EQ(compared, 65536 * 7);
    // The rounding matters: some values in the servo range differ from exact
    // arithmetic, so a plain integer formula could not pass this test.
    EXPECT_GT(belowExact, 0);
}

TEST(ServoData, NeutralOutputsGiveTheCentreWordsAndOneReport) {
    DeviceHarness h;
    h.open();
    DeviceEmulator::Report pending{};
    h.emulator.queueReport(pending);
    SendServoData(h.link);

    EXPECT_EQ(h.journal.trace(), "R0W") << "drained first, then exactly one report, no reply read";
    ASSERT_EQ(h.journal.writes().size(), 1u);
    const auto m = MessageOf(h.journal.writes()[0], 17);
    EXPECT_EQ(std::vector<std::uint8_t>(m.begin(), m.begin() + 14),
              Bytes({0x03, 0x11, 0x06, 0x00, 0x16, 0x00, 0x12, 0x00, 0x0A, 0x00, 0x1A, 0x00, 0x02,
                     0x00}));
    EXPECT_EQ(m[14], 0x0E) << "word 6 is 3584";
    EXPECT_EQ(m[15], 0x00);
    EXPECT_EQ(m[16], (0x68 + 0x0E) & 0xFF);
    ASSERT_TRUE(h.emulator.servoWords().has_value()) << "the device accepted the checksum";
    EXPECT_EQ((*h.emulator.servoWords())[6], 3584);
}

TEST(ServoData, WordsFollowTheServoOutputs) {
    DeviceHarness h;
    h.open();
    ServoOutputs = {16000, 32000, 23975, 24025, 20000, 16000};
    SendServoData(h.link);
    ASSERT_EQ(h.journal.writes().size(), 1u);
    const auto m = MessageOf(h.journal.writes()[0], 17);
    EXPECT_EQ(m[12], 0xFF);
    EXPECT_EQ(m[13], 0x80) << "AUX1 at 16000 is -128";
    ASSERT_TRUE(h.emulator.servoWords().has_value());
    // 23975 loses one to rounding with offset 0 (509) but not with 4096.
    const std::array<std::uint16_t, 7> expected{895,        1152 + 5120, 510 + 4096, 514 + 2048,
                                                191 + 6144, 0xFF80,      3584};
    EXPECT_EQ(*h.emulator.servoWords(), expected);
}

} // namespace
