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
#include <array>
#include <charconv>

namespace {

QString Format(int p) {
    char text[16];
    char* end = std::to_chars(text, text + sizeof text - 1, p).ptr;
    *end++ = '%';
    return QString::fromLatin1(text, end - text);
}

// Runs at every tick, mostly with the percentage of the tick before: each
// text is made once, and a label given the very text it shows compares it
// by its data alone.
QString Percent(int p) {
    static std::array<QString, 101> made;
    if (p < 0 || p > 100) {
        return Format(p);
    }
    QString& text = made[static_cast<std::size_t>(p)];
    if (text.isNull()) {
        text = Format(p);
    }
    return text;
}

// The mix labels size themselves to their caption, keeping their left edge,
// like the layout's other labels: "100%" is wider than the 20 pixels the
// layout gives "50%". They never get narrower than the layout drew them.
// The size hint depends on the caption alone here (the font and margins are
// set once with the layout), so a label given the caption it was last sized
// for, and still as wide as that left it, is not measured again.
void SetCaption(QLabel* label, const QString& text, SizedCaption& sized) {
    label->setText(text);
    if (sized.width == label->width() && sized.text == text) {
        return;
    }
    const int width = std::max(label->minimumWidth(), label->sizeHint().width());
    if (width != label->width()) {
        label->resize(width, label->height());
    }
    sized.text = text;
    sized.width = width;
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
            SetCaption(u.TX1MixLable, Percent(reversed ? 100 - p : p), mixCaptions_[0]);
            SetCaption(u.TX2MixLable, Percent(reversed ? p : 100 - p), mixCaptions_[1]);
        } else {
            const QString gain = Percent(u.RXGain->value());
            SetCaption(u.TX1MixLable, gain, mixCaptions_[0]);
            SetCaption(u.TX2MixLable, gain, mixCaptions_[1]);
        }
        return;
    }
    SetCaption(u.TX1MixLable, tx1On ? QStringLiteral("100%") : QStringLiteral("0%"),
               mixCaptions_[0]);
    SetCaption(u.TX2MixLable, tx2On ? QStringLiteral("100%") : QStringLiteral("0%"),
               mixCaptions_[1]);
}
