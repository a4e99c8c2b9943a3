// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration controls: mode, gain channel and its direction, RX gain
// and the override boxes. While the user edits, the controls are the master
// copy and each handler writes FlashConfig at once.
#include "Main.h"

#include "ConfigurationControls.h"
#include "Records.h"
#include "ui_Main.h"

#include <QSlider>

void TForm1::connectConfiguration() {
    // A radio acts when it becomes checked; the radio it unchecks is silent.
    connect(ui_->GamingRadio, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            GamingRadioClick();
        }
    });
    connect(ui_->TrainingRadio, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            TrainingRadioClick();
        }
    });
    for (QRadioButton* radio : GainRadios(*ui_)) {
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                Redraw();
            }
        });
    }
    // A check box acts on every change of its checked state, either way.
    for (QCheckBox* box : OverrideBoxes(*ui_)) {
        connect(box, &QCheckBox::toggled, this, &TForm1::Redraw);
    }
    connect(ui_->GainChanRev, &QCheckBox::toggled, this, &TForm1::GainChanRevClick);
    // valueChanged comes only for a real change of the clamped position.
    connect(ui_->RXGain, &QSlider::valueChanged, this, &TForm1::RXGainChange);
}

void TForm1::GamingRadioClick() {
    FlashConfig.setMode(ConfigMode::Gaming);
    ShowModeControls(true);
    Redraw();
}

void TForm1::TrainingRadioClick() {
    // The configuration pass of Redraw writes the gain channel.
    FlashConfig.setMode(ConfigMode::Training);
    ShowModeControls(false);
    Redraw();
}

void TForm1::ShowModeControls(bool gaming) {
    ui_->GainGroup->setVisible(!gaming);
    ui_->RXGain->setVisible(gaming);
    ui_->RXGainLabel->setVisible(gaming);
}

void TForm1::GainChanRevClick() {
    FlashConfig.setGainReversed(ui_->GainChanRev->isChecked());
    Redraw();
}

void TForm1::RXGainChange() {
    // The mix labels pick the new gain up at the next tick; no redraw.
    FlashConfig.setRxGainPercent(ui_->RXGain->value());
}

void TForm1::Redraw() {
    // Configuration pass. It changes enabled states only, never a checked
    // state, so it never sets off another handler.
    const bool gaming = ui_->GamingRadio->isChecked();
    const auto radios = GainRadios(*ui_);
    const auto boxes = OverrideBoxes(*ui_);
    for (int i = 0; i < ChannelCount; ++i) {
        const auto pos = static_cast<std::size_t>(i);
        const int ch = UiChannelMap[pos];
        const bool selected = radios[pos]->isChecked() && !gaming;
        if (i < OverrideBoxCount) {
            // The gain channel takes no part in the mix, so its box is off.
            boxes[pos]->setEnabled(!selected);
        }
        if (selected) {
            FlashConfig.setGainChannel(ch);
        }
        if (i < OverrideBoxCount) {
            FlashConfig.setOverridden(ch, boxes[pos]->isChecked());
        }
    }
    FlashConfig.setGainReversed(ui_->GainChanRev->isChecked());

    DrawDiagram();
    ShowMixPercentage();
}

void TForm1::SetConfigToFlashConfig() {
    // Setting a control runs its handler, and the handlers rewrite the mode
    // byte, the direction and the override mask from the controls'
    // intermediate states: read them from the record as loaded.
    const TFlashConfig loaded = FlashConfig;

    // A gain channel of 7 names no radio; the radios are left as they are.
    const int gainChannel = loaded.gainChannel();
    if (gainChannel < ChannelCount) {
        GainRadios(*ui_)[static_cast<std::size_t>(UiPosition(gainChannel))]->setChecked(true);
    }

    ui_->GainChanRev->setChecked(loaded.gainReversed());

    const auto boxes = OverrideBoxes(*ui_);
    for (int channel = 0; channel < OverrideBoxCount; ++channel) {
        boxes[static_cast<std::size_t>(UiPosition(channel))]->setChecked(
            loaded.overridden(channel));
    }

    FlashConfig.ModeGainChan = loaded.ModeGainChan;
    if (loaded.mode() == ConfigMode::Gaming) {
        ui_->GamingRadio->setChecked(true);
    } else {
        ui_->TrainingRadio->setChecked(true);
    }

    // The slider clamps to 50..100 and reports only a real move.
    ui_->RXGain->setValue(FlashConfig.rxGainPercent());
}
