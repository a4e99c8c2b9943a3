// SPDX-License-Identifier: GPL-3.0-or-later
#include "StickDrag.h"

namespace {

TxChannels& ChannelsOf(int transmitter) {
    return transmitter == 0 ? Tx1Channels : Tx2Channels;
}

// Both ends are allowed, so a field 75 wide yields 0 to 75, one more than its pixel columns.
int ClampToField(int v, int size) {
    if (v > size) {
        v = size;
    }
    if (v < 0) {
        v = 0;
    }
    return v;
}

// The picture is 200 x 200 with the knob at its centre.
constexpr int KnobOffset = 100;

} // namespace

void BeginStickDrag(int index, StickKnob& knob, int x, int y) {
    StickDragFlags[static_cast<std::size_t>(index)] = 1;
    knob.moveTo(x - KnobOffset, y - KnobOffset);
}

void MoveStick(int index, const StickField& panel, StickKnob& knob, int x, int y) {
    // A move with no press before it changes neither the knob nor the channels.
    if (StickDragFlags[static_cast<std::size_t>(index)] == 0) {
        return;
    }
    x = ClampToField(x, panel.width());
    y = ClampToField(y, panel.height());
    knob.moveTo(x - KnobOffset, y - KnobOffset);
    const StickPanelAxes& axes = StickPanels[static_cast<std::size_t>(index)];
    TxChannels& channels = ChannelsOf(axes.transmitter);
    // The clamp above bounds the value: in a 75-wide field x = 0 gives 38 x 4224 / 25 = 6420 and x
    // = 75 gives -6251.
    channels[static_cast<std::size_t>(axes.horizontal)] = StickAxisValue(x);
    channels[static_cast<std::size_t>(axes.vertical)] = StickAxisValue(y);
}
