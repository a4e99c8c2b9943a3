// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

#include <cmath>
#include <utility>

namespace {

constexpr int ExtendedBits = 64; // the x87 significand
constexpr int FloatBits = 24;    // a float's significand

struct Rounded {
    std::uint64_t significand; // exactly `bits` bits long
    int exponent;
};

// n * 2^exponent (n > 0) rounded to `bits` significant bits (at most 64), to
// nearest with ties to even.
Rounded Round(U128 n, int exponent, int bits) {
    const int length = BitLength(n);
    if (length <= bits) {
        return {ShiftLeft(n, bits - length).lo, exponent - (bits - length)};
    }
    const int dropped = length - bits;
    const U128 kept = ShiftRightToNearestEven(n, dropped);
    // Rounding up from all ones carries into one more bit.
    if (BitLength(kept) > bits) {
        return {std::uint64_t{1} << (bits - 1), exponent + dropped + 1};
    }
    return {kept.lo, exponent + dropped};
}

// How far the larger-exponent addend is moved up before adding: room for
// the other's bits below it. Bits of the other that fall further down can
// only decide a rounding through whether any was set, so they are kept as
// one sticky bit; with 62 bits between it and the rounding position, the
// sticky bit rounds as the exact bits would.
constexpr int AlignRoom = 62;

U128 AlignedBelow(std::uint64_t significand, int gap) {
    if (gap <= AlignRoom) {
        return ShiftLeft(U128{0, significand}, AlignRoom - gap);
    }
    const int drop = gap - AlignRoom;
    if (drop >= 64) {
        return {0, 1};
    }
    const bool lost = (significand & ((std::uint64_t{1} << drop) - 1)) != 0;
    return {0, (significand >> drop) | (lost ? 1u : 0u)};
}

} // namespace

Extended Extended::Rounding(bool negative, U128 magnitude, int exponent) {
    Extended x;
    if (magnitude.hi != 0 || magnitude.lo != 0) {
        const Rounded r = Round(magnitude, exponent, ExtendedBits);
        x.negative_ = negative;
        x.significand_ = r.significand;
        x.exponent_ = r.exponent;
    }
    return x;
}

Extended Extended::Integer(std::int64_t v) {
    const auto magnitude =
        v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return Rounding(v < 0, U128{0, magnitude}, 0);
}

Extended Extended::Binary(std::uint64_t significand, int exponent) {
    return Rounding(false, U128{0, significand}, exponent);
}

Extended Extended::Quotient(std::uint32_t numerator, std::uint32_t denominator) {
    // numerator * 2^96 / denominator has at least 65 bits; one more bit
    // below them, set for a non-zero remainder, makes the rounding of the
    // truncated quotient that of the exact one.
    std::uint32_t remainder = 0;
    const U128 quotient = Divide(U128{std::uint64_t{numerator} << 32, 0}, denominator, &remainder);
    U128 withSticky = ShiftLeft(quotient, 1);
    withSticky.lo |= remainder != 0 ? 1u : 0u;
    return Rounding(false, withSticky, -97);
}

Extended operator+(Extended a, Extended b) {
    if (a.significand_ == 0) {
        return b;
    }
    if (b.significand_ == 0) {
        return a;
    }
    if (a.exponent_ < b.exponent_) {
        std::swap(a, b);
    }
    const U128 big = ShiftLeft(U128{0, a.significand_}, AlignRoom);
    const U128 small = AlignedBelow(b.significand_, a.exponent_ - b.exponent_);
    const int exponent = a.exponent_ - AlignRoom;
    if (a.negative_ == b.negative_) {
        return Extended::Rounding(a.negative_, Add(big, small), exponent);
    }
    if (Less(small, big)) {
        return Extended::Rounding(a.negative_, Subtract(big, small), exponent);
    }
    // Equal magnitudes cancel to +0.
    return Extended::Rounding(b.negative_ && Less(big, small), Subtract(small, big), exponent);
}

Extended operator*(Extended a, Extended b) {
    if (a.significand_ == 0 || b.significand_ == 0) {
        return {};
    }
    return Extended::Rounding(a.negative_ != b.negative_, Multiply(a.significand_, b.significand_),
                              a.exponent_ + b.exponent_);
}

std::int64_t Extended::TruncateToInteger() const {
    // A value below 2^63 with bit 63 of its significand set has a negative
    // exponent; a shift of 64 or more leaves nothing.
    const int shift = -exponent_;
    const std::uint64_t magnitude = shift >= 64 ? 0 : significand_ >> shift;
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative_ ? -value : value;
}

float Extended::ToFloat() const {
    if (significand_ == 0) {
        return 0.0f;
    }
    const Rounded r = Round(U128{0, significand_}, exponent_, FloatBits);
    const float magnitude = std::ldexp(static_cast<float>(r.significand), r.exponent);
    return negative_ ? -magnitude : magnitude;
}
