// SPDX-License-Identifier: GPL-3.0-or-later
#include "MixPercent.h"

#include "Extended.h"

#include <cmath>

float MixFraction(std::int16_t v) {
    // 1 / 12718.75 is 4 / 50875.
    static const Extended reciprocal = Extended::Quotient(4, 50875);
    const Extended half = Extended::Binary(1, -1);
    return (reciprocal * Extended::Integer(v) + half).ToFloat();
}

int MixPercent(std::int16_t v) {
    // f * 100 is exact in double (24 + 7 bits), as it was in the FPU's
    // register, so truncating it here gives the FPU's integer.
    int percent = static_cast<int>(std::fabs(static_cast<double>(MixFraction(v)) * 100.0));
    if (percent == 100) {
        percent = 99;
    }
    if (percent == 0) {
        percent = 1;
    }
    return percent;
}
