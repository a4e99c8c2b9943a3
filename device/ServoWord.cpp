// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServoWord.h"

#include "Extended.h"

// Cuts to an integer only after the last sum: 24000 with offset 1024 gives 0 + 512 + 1024 = 1536.
int ServoWord(std::int16_t servoValue, int offset) {
    static const Extended scale = Extended::Binary(ServoScaleSignificand, ServoScaleExponent);
    const Extended w = Extended::Integer(servoValue - 24000) * scale + Extended::Integer(512) +
                       Extended::Integer(offset);
    return static_cast<int>(w.TruncateToInteger());
}
