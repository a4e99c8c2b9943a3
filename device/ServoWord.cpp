// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServoWord.h"

#include "UInt128.h"

#include <cstdlib>

namespace {

// Every value in the computation is a multiple of 2^-56 (the product is
// d * m * 2^-56 exactly, and rounding to 64 significant bits only coarsens
// the grid) and below 2^14 in magnitude, so a 128-bit integer counting units
// of 2^-56 holds each one exactly: a signed value in units of 2^-56.
struct Value {
    bool negative = false;
    U128 magnitude;
};

Value FromInteger(int v) {
    const auto m = static_cast<std::uint64_t>(std::abs(v));
    return {v < 0, ShiftLeft(U128{0, m}, -ServoScaleExponent)};
}

// Round to 64 significant bits, to nearest, ties to even.
Value RoundToExtended(Value v) {
    const int excess = BitLength(v.magnitude) - 64;
    if (excess <= 0) {
        return v;
    }
    return {v.negative, ShiftLeft(ShiftRightToNearestEven(v.magnitude, excess), excess)};
}

Value AddRounded(Value a, Value b) {
    Value sum;
    if (a.negative == b.negative) {
        sum = {a.negative, Add(a.magnitude, b.magnitude)};
    } else if (Less(a.magnitude, b.magnitude)) {
        sum = {b.negative, Subtract(b.magnitude, a.magnitude)};
    } else {
        sum = {a.negative, Subtract(a.magnitude, b.magnitude)};
    }
    return RoundToExtended(sum);
}

int TruncateTowardZero(Value v) {
    const auto integerPart = static_cast<int>(ShiftRight(v.magnitude, -ServoScaleExponent).lo);
    return v.negative ? -integerPart : integerPart;
}

} // namespace

int ServoWord(std::int16_t servoValue, int offset) {
    const int distance = servoValue - 24000;
    const Value product =
        RoundToExtended({distance < 0, Multiply(static_cast<std::uint64_t>(std::abs(distance)),
                                                ServoScaleSignificand)});
    const Value centred = AddRounded(product, FromInteger(512));
    return TruncateTowardZero(AddRounded(centred, FromInteger(offset)));
}
