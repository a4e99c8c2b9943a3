// The configuration controls: mode, gain channel and its direction, RX gain
// and the override boxes. While the user edits, the controls are the master
// copy and each handler writes FlashConfig at once.
#include "Main.h"

#include "ConfigurationControls.h"
#include "Records.h"
#include "ui_Main.h"

#include <QSlider>

namespace {

constexpr std::uint8_t GamingBit = 0x80;
constexpr std::uint8_t GainChannelBits = 0x07;

std::int8_t GainDirFor(bool reversed) {
    return reversed ? std::int8_t{-1} : std::int8_t{1};
}

} // namespace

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
    FlashConfig.ModeGainChan = GamingBit;
    ShowModeControls(true);
    Redraw();
}

void TForm1::TrainingRadioClick() {
    // The configuration pass of Redraw writes the gain channel.
    FlashConfig.ModeGainChan = static_cast<std::uint8_t>(FlashConfig.ModeGainChan & ~GamingBit);
    ShowModeControls(false);
    Redraw();
}

void TForm1::ShowModeControls(bool gaming) {
    ui_->GainGroup->setVisible(!gaming);
    ui_->RXGain->setVisible(gaming);
    ui_->RXGainLabel->setVisible(gaming);
}

void TForm1::GainChanRevClick() {
    FlashConfig.GainDir = GainDirFor(ui_->GainChanRev->isChecked());
    Redraw();
}

void TForm1::RXGainChange() {
    // The mix labels pick the new gain up at the next tick; no redraw.
    FlashConfig.RxGainPct = static_cast<std::int8_t>(ui_->RXGain->value());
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
            FlashConfig.ModeGainChan = static_cast<std::uint8_t>(ch);
        }
        if (i < OverrideBoxCount) {
            const auto bit = static_cast<std::uint8_t>(1u << ch);
            FlashConfig.OverrideMask =
                boxes[pos]->isChecked()
                    ? static_cast<std::uint8_t>(FlashConfig.OverrideMask | bit)
                    : static_cast<std::uint8_t>(FlashConfig.OverrideMask & ~bit);
        }
    }
    FlashConfig.GainDir = GainDirFor(ui_->GainChanRev->isChecked());

    DrawDiagram();
    ShowMixPercentage();
}

void TForm1::SetConfigToFlashConfig() {
    // Setting a control runs its handler, and the handlers rewrite these three
    // fields from the controls' intermediate states: keep the loaded values.
    const std::uint8_t c0 = FlashConfig.ModeGainChan;
    const std::int8_t c1 = FlashConfig.GainDir;
    const std::uint8_t c3 = FlashConfig.OverrideMask;

    // A gain channel of 7 names no radio; the radios are left as they are.
    const int gainChannel = c0 & GainChannelBits;
    if (gainChannel < ChannelCount) {
        GainRadios(*ui_)[static_cast<std::size_t>(UiPosition(gainChannel))]->setChecked(true);
    }

    ui_->GainChanRev->setChecked(c1 < 0);

    const auto boxes = OverrideBoxes(*ui_);
    for (int n = 0; n < OverrideBoxCount; ++n) {
        boxes[static_cast<std::size_t>(UiPosition(n))]->setChecked(((c3 >> n) & 1u) != 0);
    }

    FlashConfig.ModeGainChan = c0;
    if ((c0 & GamingBit) != 0) {
        ui_->GamingRadio->setChecked(true);
    } else {
        ui_->TrainingRadio->setChecked(true);
    }

    // The slider clamps to 50..100 and reports only a real move.
    ui_->RXGain->setValue(FlashConfig.RxGainPct);
}
