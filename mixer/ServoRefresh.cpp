// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServoRefresh.h"

#include "Records.h"

std::int16_t LimitServoOutput(std::int16_t v) {
    return static_cast<std::int16_t>(LimitToServoRange(v));
}

int ServoPictureNumber(int v) {
    // Rounded down, not toward zero, so the bins stay 320 wide on both sides
    // of 8000; within 16000..32000 the two agree.
    const int offset = v - 8000;
    const int bin = offset / 320;
    return (offset % 320 != 0 && offset < 0) ? bin - 1 : bin;
}
