#include "ServoWord.h"

#include <cstdlib>

namespace {

// Every value in the computation is a multiple of 2^-56 (the product is
// d * m * 2^-56 exactly, and rounding to 64 significant bits only coarsens
// the grid) and below 2^14 in magnitude, so a 128-bit integer counting units
// of 2^-56 holds each one exactly.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

U128 Add(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

U128 Subtract(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

bool Less(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
bool Equal(U128 a, U128 b) { return a.hi == b.hi && a.lo == b.lo; }

U128 ShiftRight(U128 a, int s) {
    if (s == 0) {
        return a;
    }
    if (s >= 64) {
        return {0, a.hi >> (s - 64)};
    }
    return {a.hi >> s, (a.lo >> s) | (a.hi << (64 - s))};
}

U128 ShiftLeft(U128 a, int s) {
    if (s == 0) {
        return a;
    }
    if (s >= 64) {
        return {a.lo << (s - 64), 0};
    }
    return {(a.hi << s) | (a.lo >> (64 - s)), a.lo << s};
}

int BitLength(U128 a) {
    int n = 0;
    for (std::uint64_t w = a.hi != 0 ? a.hi : a.lo; w != 0; w >>= 1) {
        ++n;
    }
    return a.hi != 0 ? n + 64 : n;
}

// A signed value in units of 2^-56.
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
    U128 kept = ShiftRight(v.magnitude, excess);
    const U128 dropped = Subtract(v.magnitude, ShiftLeft(kept, excess));
    const U128 half = ShiftLeft(U128{0, 1}, excess - 1);
    if (Less(half, dropped) || (Equal(dropped, half) && (kept.lo & 1) != 0)) {
        kept = Add(kept, U128{0, 1});
    }
    return {v.negative, ShiftLeft(kept, excess)};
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
    const auto whole = static_cast<int>(ShiftRight(v.magnitude, -ServoScaleExponent).lo);
    return v.negative ? -whole : whole;
}

} // namespace

int ServoWord(std::int16_t servoValue, int offset) {
    const int distance = servoValue - 24000;
    const Value product = RoundToExtended(
        {distance < 0,
         Multiply(static_cast<std::uint64_t>(std::abs(distance)), ServoScaleSignificand)});
    const Value centred = AddRounded(product, FromInteger(512));
    return TruncateTowardZero(AddRounded(centred, FromInteger(offset)));
}
