// The simulated transmitters' arithmetic: stick and AUX slider positions to
// channel values, and the stick drag over a small view interface so it runs
// without any widget.
#pragma once

#include <cstdint>

// Centre of a 75 x 75 stick field, where every stick value is 0. The field has
// 38 steps to the positive side and 37 to the negative side.
inline constexpr int StickCentre = 38;

// A clamped stick coordinate p (0..75) -> channel value: (38 - p) x 168.96,
// truncated toward zero, exactly as the extended-precision product
// (38 - p) x 12800 x 0.0132 comes out.
std::int16_t StickAxisValue(int p);

// A slider position q (-50..50) -> channel value: q x 127.1875 truncated
// toward zero (the extended-precision q x 12718.75 x 0.01).
std::int16_t AuxSliderValue(int q);

// The stick picture: the 200 x 200 picture whose centre is the knob.
class StickPicture {
public:
    virtual ~StickPicture() = default;
    virtual void moveTo(int left, int top) = 0;
};

// The stick field the picture lies in; its size bounds the knob.
class StickField {
public:
    virtual ~StickField() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Stick panel index: 0 TX1 left (rudder, throttle), 1 TX1 right (aileron,
// elevator), 2 TX2 left, 3 TX2 right.
inline constexpr int StickPanelCount = 4;

// Starts (or restarts) a drag: sets the panel's drag flag and centres the knob
// on (x, y). No channel value changes until the first move.
void BeginStickDrag(int index, StickPicture& picture, int x, int y);

// While the panel's drag flag is set: clamps (x, y) to the field, moves the
// knob there and writes the panel's horizontal, then vertical channel.
void MoveStick(int index, const StickField& panel, StickPicture& picture, int x, int y);

// Whether a stick panel's vertical axis is the throttle, which keeps its
// height when the stick springs back on release.
constexpr bool IsThrottleStick(int index) {
    return index == 0 || index == 2;
}
