// SPDX-License-Identifier: GPL-3.0-or-later
// The signal-flow diagram on ConImage: outlined arrows from the transmitters
// to the configuration groups, the mixing group and the servos, with a band of
// channel-coloured stripes across each arrow for the channels on that path.
#include "Accessibility.h"
#include "ConfigurationControls.h"
#include "ImageBox.h"
#include "Main.h"
#include "Records.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <array>

namespace {

QColor ChannelColor(int uiPosition) {
    const Rgb rgb = ChannelColors[static_cast<std::size_t>(uiPosition)];
    return QColor(rgb.r, rgb.g, rgb.b);
}

const QColor Black(0, 0, 0);

// ConImage's canvas, whose pen carries over from one drawing call to the
// next.
Canvas& DiagramCanvas(const Ui::TForm1& u) {
    return u.ConImage->canvas();
}

} // namespace

void TForm1::DrawArrowTip(int x, int y, int opening) {
    Canvas& canvas = DiagramCanvas(*ui_);
    canvas.lineTo(x + opening, y - opening);
    canvas.lineTo(x, y);
    canvas.lineTo(x + opening, y + opening);
    canvas.lineTo(x + opening, y + opening / 2);
}

void TForm1::DrawArrow(int stemX, int topY, int tipX, int rowY) {
    // The head opens towards the stem; the branch's outline lies half of
    // that either side of the row.
    const int opening = tipX < stemX ? 10 : -10;
    const int half = opening / 2;
    Canvas& canvas = DiagramCanvas(*ui_);
    // Erase the stem's mouth so the arrow opens upwards.
    canvas.setPenWidth(1);
    canvas.setPenColor(palette().color(QPalette::Window));
    canvas.moveTo(stemX + 4, topY);
    canvas.lineTo(stemX - 5, topY);
    canvas.setPenColor(Black);
    canvas.lineTo(stemX - 5, rowY - half);
    canvas.lineTo(tipX + opening, rowY - half);
    DrawArrowTip(tipX, rowY, opening);
    canvas.lineTo(stemX + 5, rowY + half);
    canvas.lineTo(stemX + 5, topY);
}

void TForm1::DrawRightArrow(int baseX, int y, int tipX) {
    Canvas& canvas = DiagramCanvas(*ui_);
    // The erased base opens whatever outline the arrow leaves from.
    canvas.setPenWidth(1);
    canvas.setPenColor(palette().color(QPalette::Window));
    canvas.moveTo(baseX, y - 5);
    canvas.lineTo(baseX, y + 5);
    canvas.setPenColor(Black);
    canvas.lineTo(tipX - 10, y + 5);
    DrawArrowTip(tipX, y, -10);
    canvas.lineTo(baseX - 1, y - 5);
}

void TForm1::DrawLeftArrow(int baseX, int y, int tipX) {
    Canvas& canvas = DiagramCanvas(*ui_);
    canvas.setPenWidth(1);
    canvas.setPenColor(palette().color(QPalette::Window));
    canvas.moveTo(baseX, y + 5);
    canvas.lineTo(baseX, y - 5);
    canvas.setPenColor(Black);
    canvas.lineTo(tipX + 10, y - 5);
    DrawArrowTip(tipX, y, 10);
    canvas.lineTo(baseX + 1, y + 5);
}

void TForm1::DrawDownArrow(int x, int topY, int tipY) {
    Canvas& canvas = DiagramCanvas(*ui_);
    canvas.setPenWidth(1);
    canvas.moveTo(x - 5, topY);
    canvas.setPenColor(Black);
    canvas.lineTo(x - 5, tipY - 10);
    canvas.lineTo(x - 10, tipY - 10);
    canvas.lineTo(x, tipY);
    canvas.lineTo(x + 10, tipY - 10);
    canvas.lineTo(x + 5, tipY - 10);
    canvas.lineTo(x + 5, topY - 1);
}

namespace {

// What the diagram shows, read from the controls once per drawing: nothing
// the drawing does changes a checked or enabled state.
struct DiagramInputs {
    bool tx1On = false;
    bool tx2On = false;
    bool gaming = false;
    bool training = false;
    bool aux2Gain = false;
    std::array<bool, OverrideBoxCount> boxChecked{}; // by UI position
    std::array<bool, OverrideBoxCount> gainChecked{};
    // A disabled box is the gain channel in Training mode: like a checked
    // one, its channel bypasses the mix.
    std::array<bool, OverrideBoxCount> excluded{};

    // The channel reaches the mix from TX1.
    bool mixed(std::size_t i) const { return !boxChecked[i] && (!gainChecked[i] || gaming); }
    // The channel is offered to TX1's override branch.
    bool offered(std::size_t i) const { return !gainChecked[i] || gaming; }
};

DiagramInputs ReadDiagramInputs(const Ui::TForm1& u) {
    DiagramInputs in;
    in.tx1On = u.TX1_On->isChecked();
    in.tx2On = u.TX2_On->isChecked();
    in.gaming = u.GamingRadio->isChecked();
    in.training = u.TrainingRadio->isChecked();
    in.aux2Gain = u.Aux2Gain->isChecked();
    const auto boxes = OverrideBoxes(u);
    const auto gains = GainRadios(u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        in.boxChecked[i] = boxes[i]->isChecked();
        in.gainChecked[i] = gains[i]->isChecked();
        // The box's own state counts, not whether a container happens to be
        // disabled.
        in.excluded[i] = in.boxChecked[i] || !boxes[i]->isEnabledTo(boxes[i]->parentWidget());
    }
    return in;
}

// n: the channels that bypass the mix.
int ExcludedCount(const DiagramInputs& in) {
    int count = 0;
    for (const bool excluded : in.excluded) {
        count += excluded ? 1 : 0;
    }
    return count;
}

// A row of 5-pixel stripes from x1 to x2, one for each channel that takes
// this path, in UI order, from y downwards; stripes 5 pixels apart touch and
// form one band.
template <typename OnPath> void DrawBand(Canvas& canvas, int y, int x1, int x2, OnPath onPath) {
    canvas.setPenWidth(5);
    for (std::size_t i = 0; i < OverrideBoxCount; ++i) {
        if (onPath(i)) {
            canvas.setPenColor(ChannelColor(static_cast<int>(i)));
            canvas.moveTo(x1, y);
            canvas.lineTo(x2, y);
            y += 5;
        }
    }
}

// TX1's lower arrow, under the exclude label, carries the channels that
// bypass the mix.
bool BypassesShown(const DiagramInputs& in, int excludedCount) {
    return excludedCount > 0 || (!in.aux2Gain && in.training);
}

// The start of a band of 6 - n stripes centred on the row y = 90.
int MixBandTop(int excludedCount) {
    return 78 + 5 * excludedCount / 2;
}

// The diagram is drawn from nothing, on the surface at the control's size
// and ratio now.
void ClearDiagram(const TForm1& form) {
    form.ui()->ConImage->fitSurface();
    Canvas& canvas = DiagramCanvas(*form.ui());
    canvas.setBrushColor(form.palette().color(QPalette::Window));
    canvas.fillRect(0, 0, form.ui()->ConImage->width() - 1, form.ui()->ConImage->height() - 1);
    canvas.setPenWidth(5);
}

void DrawGainChannelBranch(TForm1& form) {
    // Every channel, AUX2 included, is a candidate for the gain channel.
    form.DrawLeftArrow(45, 20, 0);
    Canvas& canvas = DiagramCanvas(*form.ui());
    canvas.setPenWidth(5);
    for (int i = 0; i < ChannelCount; ++i) {
        canvas.setPenColor(ChannelColor(i));
        canvas.moveTo(30, 5 + 5 * i);
        canvas.lineTo(20, 5 + 5 * i);
    }
}

void DrawTx1Paths(TForm1& form, const DiagramInputs& in, int excludedCount) {
    form.DrawArrow(50, 0, 0, 90);
    if (excludedCount < OverrideBoxCount) {
        form.DrawRightArrow(55, 90, 174);
    }
    Canvas& canvas = DiagramCanvas(*form.ui());
    // The channels that bypass the mix, centred on the lower arrow.
    if (BypassesShown(in, excludedCount)) {
        form.DrawRightArrow(0, 140, 174);
        DrawBand(canvas, 142 - 5 * excludedCount / 2, 150, 140,
                 [&in](std::size_t i) { return in.excluded[i]; });
    }
    // TX1's left branch: the channels offered for override.
    DrawBand(canvas, (in.aux2Gain || in.gaming) ? 78 : 80, 30, 20,
             [&in](std::size_t i) { return in.offered(i); });
    // TX1's right branch: its mixed channels.
    DrawBand(canvas, MixBandTop(excludedCount), 150, 140,
             [&in](std::size_t i) { return in.mixed(i); });
    if (in.training) {
        DrawGainChannelBranch(form);
    }
}

void DrawTx2Path(TForm1& form, const DiagramInputs& in, int excludedCount) {
    form.DrawArrow(350, 0, 304, 90);
    // With TX1 off, TX2 carries every channel.
    DrawBand(DiagramCanvas(*form.ui()), MixBandTop(excludedCount), 335, 325,
             [&in](std::size_t i) { return !in.tx1On || in.mixed(i); });
}

// Each label is set once a drawing, to what it ends as, rather than hidden
// first and shown again: a label shown while the pointer is in the window
// makes Qt ask the X server where the pointer is (its synthetic enter and
// leave), a round trip to the server that took about a third of a click's
// Redraw under X.
void ShowDiagramLabels(const Ui::TForm1& u, const DiagramInputs& in, int excludedCount) {
    const bool mixes = excludedCount < OverrideBoxCount;
    u.ExcludeLabel->setVisible(in.tx1On && BypassesShown(in, excludedCount));
    // With every channel bypassing the mix there is nothing to show shares of.
    u.ThinkLabel->setVisible(in.tx1On && !mixes);
    if (in.tx1On) {
        u.TX1MixLable->setVisible(mixes);
        u.TX2MixLable->setVisible(mixes);
    }
}

} // namespace

void TForm1::DrawDiagram() {
    const DiagramInputs in = ReadDiagramInputs(*ui_);
    ClearDiagram(*this);
    if (in.tx1On || in.tx2On) {
        DrawDownArrow(240, 160, 183);
    }
    // Without TX1 nothing is excluded from TX2's band.
    const int excludedCount = in.tx1On ? ExcludedCount(in) : 0;
    if (in.tx1On) {
        DrawTx1Paths(*this, in, excludedCount);
    }
    if (in.tx2On) {
        DrawTx2Path(*this, in, excludedCount);
    }
    ShowDiagramLabels(*ui_, in, excludedCount);
    ui_->ConImage->pictureChanged();
    AnnounceDescriptionChange(ui_->ConImage);
}

QString TForm1::DiagramInWords() const {
    const DiagramInputs in = ReadDiagramInputs(*ui_);
    if (!in.tx1On && !in.tx2On) {
        return QStringLiteral("Both transmitters are off: no channel is fed.");
    }
    // The channels of each path in UI order, by their override boxes'
    // captions.
    const auto boxes = OverrideBoxes(*ui_);
    auto channels = [&boxes](auto onPath) {
        QStringList names;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (onPath(i)) {
                names.append(boxes[i]->text());
            }
        }
        return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
    };
    QString words;
    if (!in.tx1On) {
        words = QStringLiteral("From TX2 alone: ") + channels([](std::size_t) { return true; });
    } else {
        words = (in.tx2On ? QStringLiteral("Mixed from TX1 and TX2: ")
                          : QStringLiteral("From TX1 (TX2 is off): ")) +
                channels([&in](std::size_t i) { return !in.excluded[i]; }) +
                QStringLiteral(". From TX1 alone: ") +
                channels([&in](std::size_t i) { return in.excluded[i]; });
    }
    words += QLatin1Char('.');
    if (in.tx1On && in.training) {
        const auto gains = GainRadios(*ui_);
        for (const QRadioButton* gain : gains) {
            if (gain->isChecked()) {
                words += QStringLiteral(" TX1's %1 sets the shares of the mix.").arg(gain->text());
            }
        }
    }
    return words;
}
