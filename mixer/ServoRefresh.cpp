// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServoRefresh.h"

#include "Records.h"

std::int16_t LimitServoOutput(std::int16_t v) {
    return static_cast<std::int16_t>(LimitToServoRange(v));
}

int ServoPictureNumber(int v) {
    // The offset is at least 8000 for a limited output, so the division's
    // truncation is the rounding down the numbering asks for.
    return (v - 8000) / 320;
}
