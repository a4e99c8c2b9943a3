// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the 20 ms servo refresh, apart from the widgets: how a
// stored servo output is limited and which servo picture shows it.
#pragma once

#include <cstdint>

// The output kept within ServoMin..ServoMax: first capped at the top, then
// raised at the bottom (the mixer gives 0 when no transmitter is on).
std::int16_t LimitServoOutput(std::int16_t v);

// Picture number 25..75 for a limited output v (16000..32000, as
// LimitServoOutput leaves it): 16000 units cover 50 pictures and 24000 shows
// picture 50 (arm horizontal).
int ServoPictureNumber(int v);
