// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer: combines TX1's and TX2's channel values into one servo output
// under the configuration being edited.
#pragma once

#include "Records.h"

#include <cstdint>

// Widget-free form: the two On states come in as booleans, every other input
// is passed explicitly. No side effects.
std::int16_t MixServoOutput(int slot, bool tx1On, bool tx2On, const TFlashConfig& config,
                            const TxChannels& tx1, const TxChannels& tx2);

// The same over the process-wide records.
std::int16_t MixServoOutput(int slot, bool tx1On, bool tx2On);
