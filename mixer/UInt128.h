// SPDX-License-Identifier: GPL-3.0-or-later
// Just enough of a 128-bit unsigned integer for Extended to hold an exact
// product, sum or quotient before rounding it. No compiler extension, so
// every compiler builds the same arithmetic.
#pragma once

#include <cstdint>

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

inline bool Less(U128 a, U128 b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}
inline bool Equal(U128 a, U128 b) {
    return a.hi == b.hi && a.lo == b.lo;
}

inline U128 Add(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

// a - b for a >= b.
inline U128 Subtract(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

// For 0 <= s < 128.
inline U128 ShiftLeft(U128 a, int s) {
    if (s == 0) {
        return a;
    }
    if (s >= 64) {
        return {a.lo << (s - 64), 0};
    }
    return {(a.hi << s) | (a.lo >> (64 - s)), a.lo << s};
}

// For 0 <= s < 128.
inline U128 ShiftRight(U128 a, int s) {
    if (s == 0) {
        return a;
    }
    if (s >= 64) {
        return {0, a.hi >> (s - 64)};
    }
    return {a.hi >> s, (a.lo >> s) | (a.hi << (64 - s))};
}

inline int BitLength(U128 a) {
    int n = 0;
    for (std::uint64_t w = a.hi != 0 ? a.hi : a.lo; w != 0; w >>= 1) {
        ++n;
    }
    return a.hi != 0 ? n + 64 : n;
}

inline U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// a / 2^s (1 <= s < 128) rounded to nearest, ties to even, as the FPU rounds
// away the low s bits of a result.
inline U128 ShiftRightToNearestEven(U128 a, int s) {
    U128 kept = ShiftRight(a, s);
    const U128 dropped = Subtract(a, ShiftLeft(kept, s));
    const U128 half = ShiftLeft(U128{0, 1}, s - 1);
    if (Less(half, dropped) || (Equal(dropped, half) && (kept.lo & 1u) != 0)) {
        kept = Add(kept, U128{0, 1});
    }
    return kept;
}

// a / d for a divisor below 2^32; the remainder goes to *rem.
inline U128 Divide(U128 a, std::uint32_t d, std::uint32_t* rem) {
    const std::uint32_t limbs[4] = {
        static_cast<std::uint32_t>(a.hi >> 32), static_cast<std::uint32_t>(a.hi),
        static_cast<std::uint32_t>(a.lo >> 32), static_cast<std::uint32_t>(a.lo)};
    std::uint64_t r = 0;
    std::uint64_t q[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t cur = (r << 32) | limbs[i];
        q[i] = cur / d;
        r = cur % d;
    }
    *rem = static_cast<std::uint32_t>(r);
    return {(q[0] << 32) | q[1], (q[2] << 32) | q[3]};
}
