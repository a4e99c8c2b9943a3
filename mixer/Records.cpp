// SPDX-License-Identifier: GPL-3.0-or-later
#include "Records.h"

namespace {
// Entry 4 is ChGear; mixed alone it gives 24000 - 6359 = 17641, while a 0 gives ServoCentre.
constexpr TxChannels InitialTxChannels{0, 0, 0, 0, GearOffValue, 0, 0};
constexpr TServoOutputs InitialServoOutputs{ServoCentre, ServoCentre, ServoCentre,
                                            ServoCentre, ServoCentre, ServoCentre};
} // namespace

// Constant-initialised, so it holds its bytes before any other static runs.
constinit TFlashConfig FlashConfig = TFlashConfig::fromBytes(InitialFlashConfigBytes);
constinit TxChannels Tx1Channels = InitialTxChannels;
constinit TxChannels Tx2Channels = InitialTxChannels;
constinit TStickDragFlags StickDragFlags{0, 0, 0, 0};
constinit TServoOutputs ServoOutputs = InitialServoOutputs;

ProgrammingBlock MakeProgrammingBlock(const TFlashConfig& config) {
    // The braces zero all 28 bytes. The loop writes only bytes 0..7, so without them bytes 8..27
    // would be indeterminate.
    ProgrammingBlock block{};
    const auto b = config.bytes();
    for (std::size_t i = 0; i < b.size(); ++i) {
        block[i] = b[i];
    }
    return block;
}

// Assigns the same initial values as the definitions above; a record added there needs a line here
// too, or its state carries over between tests.
void ResetRecords() {
    FlashConfig = TFlashConfig::fromBytes(InitialFlashConfigBytes);
    Tx1Channels = InitialTxChannels;
    Tx2Channels = InitialTxChannels;
    StickDragFlags = {0, 0, 0, 0};
    ServoOutputs = InitialServoOutputs;
}
