// SPDX-License-Identifier: GPL-3.0-or-later
#include "MixPercent.h"

#include "UInt128.h"

#include <cmath>

namespace {

// A positive binary floating-point value significand * 2^exponent.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

// n * 2^exponent (n > 0) rounded to `bits` significant bits (at most 64), to nearest
// with ties to even, as the FPU rounds each result.
Binary Round(U128 n, int exponent, int bits) {
    const int len = BitLength(n);
    if (len <= bits) {
        return {ShiftLeft(n, bits - len).lo, exponent - (bits - len)};
    }
    const int dropped = len - bits;
    const U128 kept = ShiftRightToNearestEven(n, dropped);
    // Rounding up from all ones carries into one more bit.
    if (BitLength(kept) > bits) {
        return {std::uint64_t{1} << (bits - 1), exponent + dropped + 1};
    }
    return {kept.lo, exponent + dropped};
}

constexpr int Extended = 64; // x87 significand
constexpr int Single = 24;   // float significand

// 1 / 12718.75 = 4 / 50875 in extended precision. The quotient of 2^81 by
// 50875 has 66 bits; a sticky bit for the non-zero remainder keeps the
// rounding of the truncated quotient exact.
Binary Reciprocal() {
    std::uint32_t rem = 0;
    const U128 quotient = Divide(ShiftLeft(U128{0, 1}, 81), 50875u, &rem);
    U128 withSticky = ShiftLeft(quotient, 1);
    withSticky.lo |= rem != 0 ? 1u : 0u;
    return Round(withSticky, -80, Extended);
}

} // namespace

float MixFraction(std::int16_t v) {
    static const Binary reciprocal = Reciprocal();
    // 0.5 is 1 * 2^-1. Every |v * r| is below 4, so its exponent as a 64-bit
    // significand is at most -62 and 0.5 lines up with a left shift.
    if (v == 0) {
        return 0.5f;
    }
    const bool negative = v < 0;
    const auto magnitude = static_cast<std::uint32_t>(negative ? -static_cast<int>(v) : v);
    const Binary product =
        Round(Multiply(reciprocal.significand, magnitude), reciprocal.exponent, Extended);

    const U128 half = ShiftLeft(U128{0, 1}, -1 - product.exponent);
    const U128 scaled{0, product.significand};
    bool sumNegative = false;
    U128 sum;
    if (!negative) {
        sum = Add(half, scaled);
    } else if (!Less(half, scaled)) {
        sum = Subtract(half, scaled);
    } else {
        sum = Subtract(scaled, half);
        sumNegative = true;
    }
    if (sum.hi == 0 && sum.lo == 0) {
        return 0.0f;
    }
    const Binary extended = Round(sum, product.exponent, Extended);
    const Binary single = Round(U128{0, extended.significand}, extended.exponent, Single);
    const float fraction = std::ldexp(static_cast<float>(single.significand), single.exponent);
    return sumNegative ? -fraction : fraction;
}

int MixPercent(std::int16_t v) {
    // f * 100 is exact in double (24 + 7 bits), as it was in the FPU's
    // register, so truncating it here gives the FPU's integer.
    int percent = static_cast<int>(std::fabs(static_cast<double>(MixFraction(v)) * 100.0));
    if (percent == 100) {
        percent = 99;
    }
    if (percent == 0) {
        percent = 1;
    }
    return percent;
}
