// SPDX-License-Identifier: GPL-3.0-or-later
// A number in the x87's 80-bit extended format, computed with integers: a
// sign, a 64-bit significand and a binary exponent. Every operation rounds
// its exact result to 64 significant bits, to nearest with ties to even, as
// the FPU rounds each result, so a formula written once against this type
// gives the FPU's result on every host, whatever its long double is. It has
// what the servo word needs, and the quotient and the rounding to a float
// of the mix fraction's extended steps, against which the mix percentage's
// test checks its plain doubles; no infinities, NaNs or subnormals, and no
// operation whose result would need them.
#pragma once

#include "UInt128.h"

#include <cstdint>

class Extended {
public:
    // Zero.
    Extended() = default;
    // Exactly v.
    static Extended Integer(std::int64_t v);
    // Exactly significand * 2^exponent (a double's value, say).
    static Extended Binary(std::uint64_t significand, int exponent);
    // numerator / denominator (denominator > 0), rounded.
    static Extended Quotient(std::uint32_t numerator, std::uint32_t denominator);

    // The sum and the product, each rounded. A sum that cancels exactly is +0.
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);

    // Toward zero, as converting to an integer does; |value| < 2^63.
    std::int64_t TruncateToInteger() const;
    // Rounded to a float's 24-bit significand, to nearest with ties to even.
    float ToFloat() const;

    bool negative() const { return negative_; }
    // Bit 63 is set unless the value is zero.
    std::uint64_t significand() const { return significand_; }
    int exponent() const { return exponent_; }

private:
    // The exact magnitude * 2^exponent with this sign, rounded.
    static Extended Rounding(bool negative, U128 magnitude, int exponent);

    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};
