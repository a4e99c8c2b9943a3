#include "MixPercent.h"

#include "UInt128.h"

#include <cmath>

namespace {

// A positive binary floating-point value m * 2^e.
struct Binary {
    std::uint64_t m;
    int e;
};

// n * 2^e (n > 0) rounded to `bits` significant bits (at most 64), to nearest
// with ties to even, as the FPU rounds each result.
Binary Round(U128 n, int e, int bits) {
    const int len = BitLength(n);
    if (len <= bits) {
        return {ShiftLeft(n, bits - len).lo, e - (bits - len)};
    }
    const int dropped = len - bits;
    const U128 kept = ShiftRightToNearestEven(n, dropped);
    // Rounding up from all ones carries into one more bit.
    if (BitLength(kept) > bits) {
        return {std::uint64_t{1} << (bits - 1), e + dropped + 1};
    }
    return {kept.lo, e + dropped};
}

constexpr int Extended = 64; // x87 significand
constexpr int Single = 24;   // float significand

// 1 / 12718.75 = 4 / 50875 in extended precision. The quotient of 2^81 by
// 50875 has 66 bits; a sticky bit for the non-zero remainder keeps the
// rounding of the truncated quotient exact.
Binary Reciprocal() {
    std::uint32_t rem = 0;
    const U128 q = Divide(ShiftLeft(U128{0, 1}, 81), 50875u, &rem);
    U128 n = ShiftLeft(q, 1);
    n.lo |= rem != 0 ? 1u : 0u;
    return Round(n, -80, Extended);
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
    const Binary product = Round(Multiply(reciprocal.m, magnitude), reciprocal.e, Extended);

    const U128 half = ShiftLeft(U128{0, 1}, -1 - product.e);
    const U128 m{0, product.m};
    bool sumNegative = false;
    U128 sum;
    if (!negative) {
        sum = Add(half, m);
    } else if (!Less(half, m)) {
        sum = Subtract(half, m);
    } else {
        sum = Subtract(m, half);
        sumNegative = true;
    }
    if (sum.hi == 0 && sum.lo == 0) {
        return 0.0f;
    }
    const Binary extended = Round(sum, product.e, Extended);
    const Binary single = Round(U128{0, extended.m}, extended.e, Single);
    const float f = std::ldexp(static_cast<float>(single.m), single.e);
    return sumNegative ? -f : f;
}

int MixPercent(std::int16_t v) {
    // f * 100 is exact in double (24 + 7 bits), as it was in the FPU's
    // register, so truncating it here gives the FPU's integer.
    int p = static_cast<int>(std::fabs(static_cast<double>(MixFraction(v)) * 100.0));
    if (p == 100) {
        p = 99;
    }
    if (p == 0) {
        p = 1;
    }
    return p;
}
