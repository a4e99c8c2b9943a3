// SPDX-License-Identifier: GPL-3.0-or-later
// The servo word of the servo data message: ((v - 24000) * 0.08 + 512) + offset
// evaluated as the device's firmware tools expect it, in 80-bit extended
// arithmetic (64-bit significand, each operation rounded to nearest, ties to
// even), then truncated toward zero. Computed exactly with integers, so the
// result is the same on hosts whose long double is a plain double.
#pragma once

#include <cstdint>

// The double nearest to 0.08 is ServoScaleSignificand * 2^-56.
inline constexpr std::uint64_t ServoScaleSignificand = ((std::uint64_t{1} << 57) + 12) / 25;
inline constexpr int ServoScaleExponent = -56;

// w before it is cut to 16 bits, for any signed 16-bit servo value.
int ServoWord(std::int16_t servoValue, int offset);
