// SPDX-License-Identifier: GPL-3.0-or-later
// The records as the program loaded them, taken by the test entry before any
// test or fixture ran (fixtures reset the records, so a test cannot see them
// any later).
#pragma once

#include "Records.h"

extern TFlashConfig::Bytes FlashConfigAtLoad;
