// SPDX-License-Identifier: GPL-3.0-or-later
// The gain radios and override boxes of the configuration controls, by UI
// position (Alrn, Elev, Thro, Rudd, Gear, AUX1, AUX2) and by channel.
#pragma once

#include "Records.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QRadioButton>
#include <array>

// AUX2 can be the gain channel but has no override box.
inline constexpr int OverrideBoxCount = 6;

inline std::array<QRadioButton*, ChannelCount> GainRadios(const Ui::TForm1& ui) {
    return {ui.AlrnGain, ui.ElevGain, ui.ThroGain, ui.RuddGain,
            ui.GearGain, ui.Aux1Gain, ui.Aux2Gain};
}

inline std::array<QCheckBox*, OverrideBoxCount> OverrideBoxes(const Ui::TForm1& ui) {
    return {ui.AlrnOvrd, ui.ElevOvrd, ui.ThroOvrd, ui.RuddOvrd, ui.GearOvrd, ui.Aux1Ovrd};
}

// The UI position of a ChannelIndex.
constexpr int UiPosition(int channel) {
    for (int i = 0; i < ChannelCount; ++i) {
        if (UiChannelMap[static_cast<std::size_t>(i)] == channel) {
            return i;
        }
    }
    return -1;
}
