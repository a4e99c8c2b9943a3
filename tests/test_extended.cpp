// SPDX-License-Identifier: GPL-3.0-or-later
// The extended-precision value type. The mix percentage and the servo word
// are checked against the x87 for every input (test_mix_display.cpp,
// test_device_servo.cpp), but their operands never lie far apart; these
// cases reach the rest: ties, carries, cancellation, and addends so far
// apart that the smaller one's bits fall below the rounding position.
#include "Extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

constexpr std::uint64_t Top = std::uint64_t{1} << 63;

Extended Negated(Extended x) {
    return Extended::Integer(-1) * x;
}

struct SumCase {
    const char* name;
    Extended a;
    Extended b;
    std::uint64_t significand; // of the rounded sum
    int exponent;
    bool negative;
};

void PrintTo(const SumCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtendedSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(ExtendedSum, RoundsTheExactSumToNearestEven) {
    const SumCase& c = GetParam();
    const Extended sum = c.a + c.b;
    EXPECT_EQ(sum.significand(), c.significand);
    EXPECT_EQ(sum.exponent(), c.exponent);
    EXPECT_EQ(sum.negative(), c.negative);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedSum,
    ::testing::Values(
        // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: the even one.
        SumCase{"TieGoesToTheEvenSignificand", Extended::Binary(Top, 1), Extended::Integer(1), Top,
                1, false},
        // 2^64 + 3 lies halfway between 2^64 + 2 (odd significand) and 2^64 + 4.
        SumCase{"TieAwayFromAnOddSignificand", Extended::Binary(Top + 1, 1), Extended::Integer(1),
                Top + 2, 1, false},
        // 2^64 - 1/2 is a tie between 2^64 - 1 (odd) and 2^64, which needs a
        // 65th bit: the significand carries into the exponent.
        SumCase{"RoundingUpCarriesIntoANewBit", Extended::Binary(~std::uint64_t{0}, 0),
                Extended::Binary(1, -1), Top, 1, false},
        // 2^63 - 1/4 is a tie between 2^63 - 1/2 and 2^63; 2^-65 less is
        // not, though that bit lies 63 places below the rounding position.
        SumCase{"ABitFarBelowBreaksATie", Extended::Binary(Top, 0),
                Negated(Extended::Binary(Top + 1, -65)), ~std::uint64_t{0}, -1, false},
        SumCase{"ExactTieWithoutThatBit", Extended::Binary(Top, 0),
                Negated(Extended::Binary(1, -2)), Top, 0, false},
        SumCase{"CancellationIsPositiveZero", Extended::Integer(-5), Extended::Integer(5), 0, 0,
                false},
        SumCase{"LargerMagnitudeGivesTheSign", Extended::Integer(3), Extended::Integer(-7), Top,
                -61, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

long double AsLongDouble(Extended x) {
    const long double magnitude =
        std::ldexp(static_cast<long double>(x.significand()), x.exponent());
    return x.negative() ? -magnitude : magnitude;
}

// Where the host's long double is the x87 format, every operation must give
// what the FPU gives, whatever the operands' exponents.
TEST(Extended, AgreesWithTheFpuOnOperandsOfEverySpread) {
    if (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double has no 64-bit significand on this host";
    }
    std::mt19937_64 random(19);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t sa = random() | Top, sb = random() >> (random() % 64);
        const int ea = static_cast<int>(random() % 160) - 80;
        const int eb = ea - static_cast<int>(random() % 140) + 10;
        Extended a = Extended::Binary(sa, ea), b = Extended::Binary(sb, eb);
        a = (random() & 1) != 0 ? Negated(a) : a;
        b = (random() & 1) != 0 ? Negated(b) : b;
        volatile long double la = AsLongDouble(a), lb = AsLongDouble(b);
        volatile long double sum = la + lb, product = la * lb;
        ASSERT_EQ(AsLongDouble(a + b), sum) << i;
        ASSERT_EQ(AsLongDouble(a * b), product) << i;
        ASSERT_EQ((a + b).ToFloat(), static_cast<float>(sum)) << i;
    }
}

TEST(Extended, QuotientAndTruncationMatchTheFpu) {
    if (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double has no 64-bit significand on this host";
    }
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Small numerators over large denominators leave the quotient only
        // a bit or two beyond 64, where a lost remainder shows in the rounding.
        const auto n = static_cast<std::uint32_t>(i % 2 == 0 ? random() : random() % 16 + 1);
        const auto d = static_cast<std::uint32_t>(random()) | (i % 2 == 0 ? 1u : 0x80000000u);
        volatile long double q = static_cast<long double>(n) / static_cast<long double>(d);
        const Extended x = Extended::Quotient(n, d);
        ASSERT_EQ(AsLongDouble(x), q) << n << " / " << d;
        const Extended scaled =
            Negated(x) * Extended::Integer(static_cast<std::int64_t>(random() % 100000));
        volatile long double ls = AsLongDouble(scaled);
        ASSERT_EQ(scaled.TruncateToInteger(), static_cast<std::int64_t>(ls)) << i;
    }
}

} // namespace
