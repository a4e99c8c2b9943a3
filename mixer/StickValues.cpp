// SPDX-License-Identifier: GPL-3.0-or-later
#include "StickValues.h"

namespace {

// 168.96 = 4224 / 25 and 127.1875 = 2035 / 16, so both conversions are exact
// integer products followed by a truncating division. The extended-precision
// products differ from these only where (38 - p) x 168.96 is a whole number
// other than 0 (p = 13 and p = 63): the double nearest 0.0132 lies just below
// it, so the product falls just short of 4224 in magnitude and truncates to
// 4223. 0.01 as a double lies just above 0.01, so the slider's whole-number
// products (q a multiple of 16) stay whole.
constexpr int StickNumerator = 4224;
constexpr int StickDenominator = 25;
constexpr int AuxNumerator = 2035;
constexpr int AuxDenominator = 16;

} // namespace

std::int16_t StickAxisValue(int p) {
    const int steps = StickCentre - p;
    const int product = steps * StickNumerator;
    int value = product / StickDenominator;
    if (product != 0 && product % StickDenominator == 0) {
        value += steps > 0 ? -1 : 1;
    }
    return static_cast<std::int16_t>(value);
}

std::int16_t AuxSliderValue(int q) {
    return static_cast<std::int16_t>(q * AuxNumerator / AuxDenominator);
}
