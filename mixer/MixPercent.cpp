// SPDX-License-Identifier: GPL-3.0-or-later
#include "MixPercent.h"

#include <cmath>

float MixFraction(std::int16_t v) {
    // Plain doubles give the float of the extended-precision steps for
    // every one of the 65,536 values (the mix percentage's test compares
    // each with them): the double's rounding never moves the sum across a
    // float's rounding boundary.
    return static_cast<float>(v * (1.0 / 12718.75) + 0.5);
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
