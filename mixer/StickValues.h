// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transmitters' arithmetic: stick and AUX slider positions to
// channel values.
#pragma once

#include <cstdint>

// Centre of a 75 x 75 stick field, where every stick value is 0. The field has
// 38 steps to the positive side and 37 to the negative side.
inline constexpr int StickCentre = 38;

// A clamped stick coordinate p (0..75) -> channel value: (38 - p) x 168.96,
// truncated toward zero, exactly as the extended-precision product
// (38 - p) x 12800 x 0.0132 comes out.
std::int16_t StickAxisValue(int p);

// A slider position q (-50..50) -> channel value: q x 127.1875 truncated
// toward zero (the extended-precision q x 12718.75 x 0.01).
std::int16_t AuxSliderValue(int q);
