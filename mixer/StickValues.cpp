#include "StickValues.h"

#include "Records.h"

#include <array>

namespace {

// 168.96 = 4224 / 25 and 127.1875 = 2035 / 16, so both conversions are exact
// integer products followed by a truncating division. The extended-precision
// products differ from these only where (38 - p) x 168.96 is a whole number
// other than 0 (p = 13 and p = 63): the double nearest 0.0132 lies just below
// it, so the product falls just short of 4224 in magnitude and truncates to
// 4223. 0.01 as a double lies just above 0.01, so the slider's whole-number
// products (q a multiple of 16) stay whole.
constexpr int StickNumerator = 4224;
constexpr int StickDenominator = 25;
constexpr int AuxNumerator = 2035;
constexpr int AuxDenominator = 16;

struct StickAxes {
    TxChannels* channels;
    int horizontal;
    int vertical;
};

std::array<StickAxes, StickPanelCount> PanelAxes() {
    return {{
        {&Tx1Channels, ChRudder, ChThrottle},
        {&Tx1Channels, ChAileron, ChElevator},
        {&Tx2Channels, ChRudder, ChThrottle},
        {&Tx2Channels, ChAileron, ChElevator},
    }};
}

int Clamp(int v, int size) {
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

std::int16_t StickAxisValue(int p) {
    const int steps = StickCentre - p;
    const int product = steps * StickNumerator;
    int value = product / StickDenominator;
    if (product != 0 && product % StickDenominator == 0) {
        value += steps > 0 ? -1 : 1;
    }
    return static_cast<std::int16_t>(value);
}

std::int16_t AuxSliderValue(int q) {
    return static_cast<std::int16_t>(q * AuxNumerator / AuxDenominator);
}

void BeginStickDrag(int index, StickPicture& picture, int x, int y) {
    StickDragFlags[static_cast<std::size_t>(index)] = 1;
    picture.moveTo(x - KnobOffset, y - KnobOffset);
}

void MoveStick(int index, const StickField& panel, StickPicture& picture, int x, int y) {
    if (StickDragFlags[static_cast<std::size_t>(index)] == 0) {
        return;
    }
    x = Clamp(x, panel.width());
    y = Clamp(y, panel.height());
    picture.moveTo(x - KnobOffset, y - KnobOffset);
    const StickAxes axes = PanelAxes()[static_cast<std::size_t>(index)];
    (*axes.channels)[static_cast<std::size_t>(axes.horizontal)] = StickAxisValue(x);
    (*axes.channels)[static_cast<std::size_t>(axes.vertical)] = StickAxisValue(y);
}
