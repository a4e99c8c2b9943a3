// SPDX-License-Identifier: GPL-3.0-or-later
// TX1's share of the mix in Training mode, in percent, from TX1's value of the
// gain channel, apart from the widgets.
#pragma once

#include <cstdint>

// f = v * (1 / 12718.75) + 0.5 with the reciprocal, the product and the sum
// each rounded to a 64-bit significand (x87 extended precision), then rounded
// to a 32-bit float. Computed in doubles, which give that float for every
// 16-bit value, whatever the platform's long double is.
float MixFraction(std::int16_t v);

// |f * 100| truncated toward zero, then 100 shown as 99 and 0 as 1: for every
// value the transmitter controls produce (-6359..6420) the result is 1..99.
int MixPercent(std::int16_t v);
