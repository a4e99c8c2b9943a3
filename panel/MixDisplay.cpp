// SPDX-License-Identifier: GPL-3.0-or-later
// The two mix labels: how much each transmitter contributes to the mixed
// channels. Runs at every Redraw and every servo refresh tick.
#include "ConfigurationControls.h"
#include "Main.h"
#include "MixPercent.h"
#include "Records.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace {

QString Percent(int p) {
    return QString::number(p) + QLatin1Char('%');
}

// The mix labels size themselves to their caption, keeping their left edge,
// like the layout's other labels: "100%" is wider than the 20 pixels the
// layout gives "50%". They never get narrower than the layout drew them.
void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    const int width = std::max(label->minimumWidth(), label->sizeHint().width());
    if (width != label->width()) {
        label->resize(width, label->height());
    }
}

} // namespace

void TForm1::ShowMixPercentage() {
    Ui::TForm1& u = *ui();
    const bool tx1On = u.TX1_On->isChecked();
    const bool tx2On = u.TX2_On->isChecked();
    if (tx1On && tx2On) {
        if (u.TrainingRadio->isChecked()) {
            const auto gain = GainRadios(u);
            int checked = -1;
            for (int i = 0; i < ChannelCount && checked < 0; ++i) {
                if (gain[static_cast<std::size_t>(i)]->isChecked()) {
                    checked = i;
                }
            }
            if (checked < 0) {
                return;
            }
            const int p = MixPercent(Tx1Channels[static_cast<std::size_t>(
                UiChannelMap[static_cast<std::size_t>(checked)])]);
            const bool reversed = u.GainChanRev->isChecked();
            showMix(reversed ? 100 - p : p, reversed ? p : 100 - p);
        } else {
            showMix(u.RXGain->value(), u.RXGain->value());
        }
        return;
    }
    showMix(tx1On ? 100 : 0, tx2On ? 100 : 0);
}

void TForm1::showMix(int tx1, int tx2) {
    // Every tick shows the shares, which seldom change: the captions are
    // written anew only for new shares. Measured by scripts/bench: making
    // both captions at every tick makes the idle tick 6.5 K instructions,
    // 1.62 times a window whose 20 ms timer does nothing (1.22 with these,
    // aim 1.25), and a Redraw 2.56 times a fill of the diagram (2.49, aim
    // 2.5); comparing the label's own text with one written on the stack
    // instead still gives 1.25 at 2x.
    if (mixShown_ != std::array<int, 2>{tx1, tx2}) {
        mixShown_ = {tx1, tx2};
        mixCaptions_ = {Percent(tx1), Percent(tx2)};
    }
    SetCaption(ui()->TX1MixLable, mixCaptions_[0]);
    SetCaption(ui()->TX2MixLable, mixCaptions_[1]);
}
