// SPDX-License-Identifier: GPL-3.0-or-later
// The stick drag over a small view interface, so it runs without any widget:
// a press starts a drag, each move while it lasts clamps the point to the
// field, moves the knob and writes the stick's two channels.
#pragma once

#include "Records.h"
#include "StickValues.h"

#include <array>
#include <cstddef>

// What the drag moves: the stick's 200 x 200 picture, whose centre is the
// knob, placed by its top left corner in the field.
class StickKnob {
public:
    virtual ~StickKnob() = default;
    virtual void moveTo(int left, int top) = 0;
};

// The stick field the knob moves in; its size bounds the knob.
class StickField {
public:
    virtual ~StickField() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// What each stick panel drives, by stick panel index: 0 TX1 left (rudder,
// throttle), 1 TX1 right (aileron, elevator), 2 TX2 left, 3 TX2 right.
struct StickPanelAxes {
    int transmitter; // 0 TX1, 1 TX2
    int horizontal;  // ChannelIndex of the x axis
    int vertical;    // ChannelIndex of the y axis
};

inline constexpr int StickPanelCount = 4;
inline constexpr std::array<StickPanelAxes, StickPanelCount> StickPanels{{
    {0, ChRudder, ChThrottle},
    {0, ChAileron, ChElevator},
    {1, ChRudder, ChThrottle},
    {1, ChAileron, ChElevator},
}};

// Starts (or restarts) a drag: sets the panel's drag flag and centres the knob
// on (x, y). No channel value changes until the first move.
void BeginStickDrag(int index, StickKnob& knob, int x, int y);

// While the panel's drag flag is set: clamps (x, y) to the field, moves the
// knob there and writes the panel's horizontal, then vertical channel.
void MoveStick(int index, const StickField& panel, StickKnob& knob, int x, int y);

// Whether a stick panel's vertical axis is the throttle, which keeps its
// height when the stick springs back on release.
constexpr bool IsThrottleStick(int index) {
    return StickPanels[static_cast<std::size_t>(index)].vertical == ChThrottle;
}
