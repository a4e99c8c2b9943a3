// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transmitters: sticks, AUX sliders, Gear, Center and On boxes.
#include "Main.h"

#include "Accessibility.h"
#include "Records.h"
#include "StickDrag.h"
#include "StickPanel.h"
#include "TransmitterSticks.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QPalette>
#include <QPoint>
#include <QSlider>
#include <array>

namespace {

struct StickWidgets {
    StickPanel* panel;
    QWidget* picture;
    QCheckBox* spring; // the transmitter's Center box
};

StickWidgets StickWidgetsOf(const Ui::TForm1& ui, int index) {
    const std::array<StickPanel*, StickPanelCount> panels{ui.tr1Panel, ui.ae1Panel, ui.tr2Panel,
                                                          ui.ae2Panel};
    const std::array<QWidget*, StickPanelCount> pictures{ui.tr1Image, ui.ae1Image, ui.tr2Image,
                                                         ui.ae2Image};
    const auto i = static_cast<std::size_t>(index);
    return {panels[i], pictures[i], StickPanels[i].transmitter == 0 ? ui.SpringTX1 : ui.SpringTX2};
}

void MoveStickWidget(const StickWidgets& stick, int index, int x, int y) {
    WidgetStickKnob knob(stick.picture);
    MoveStick(index, WidgetStickField(stick.panel), knob, x, y);
    AnnounceValueChange(stick.panel);
}

// Where the knob's centre stands in its field, in the field's coordinates.
QPoint KnobPoint(const StickWidgets& stick) {
    return stick.picture->pos() + QPoint(StickKnobOffset, StickKnobOffset);
}

// Both sticks of one transmitter to the centre, throttle included. The flags
// are raised for the move and dropped after, so this also ends a drag.
void CentreSticks(const Ui::TForm1& ui, int transmitter) {
    auto forEachStick = [transmitter](auto&& act) {
        for (int index = 0; index < StickPanelCount; ++index) {
            if (StickPanels[static_cast<std::size_t>(index)].transmitter == transmitter) {
                act(index);
            }
        }
    };
    forEachStick([](int index) { StickDragFlags[static_cast<std::size_t>(index)] = 1; });
    forEachStick([&ui](int index) {
        MoveStickWidget(StickWidgetsOf(ui, index), index, StickCentre, StickCentre);
    });
    forEachStick([](int index) { StickDragFlags[static_cast<std::size_t>(index)] = 0; });
}

void ShowOnState(QCheckBox* box) {
    const bool on = box->isChecked();
    box->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
    const QColor colour = on ? QColor(0, 128, 0) : QColor(255, 0, 0);
    QPalette palette = box->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    box->setPalette(palette);
}

constexpr std::int16_t GearValue(bool on) {
    return on ? GearOnValue : GearOffValue;
}

} // namespace

void TForm1::connectTransmitters() {
    connect(ui_->tr1Panel, &StickPanel::mouseDown, this, &TForm1::tr1PanelMouseDown);
    connect(ui_->tr1Panel, &StickPanel::mouseMove, this, &TForm1::tr1PanelMouseMove);
    connect(ui_->tr1Panel, &StickPanel::mouseUp, this, &TForm1::tr1PanelMouseUp);
    connect(ui_->ae1Panel, &StickPanel::mouseDown, this, &TForm1::ae1PanelMouseDown);
    connect(ui_->ae1Panel, &StickPanel::mouseMove, this, &TForm1::ae1PanelMouseMove);
    connect(ui_->ae1Panel, &StickPanel::mouseUp, this, &TForm1::ae1PanelMouseUp);
    connect(ui_->tr2Panel, &StickPanel::mouseDown, this, &TForm1::tr2PanelMouseDown);
    connect(ui_->tr2Panel, &StickPanel::mouseMove, this, &TForm1::tr2PanelMouseMove);
    connect(ui_->tr2Panel, &StickPanel::mouseUp, this, &TForm1::tr2PanelMouseUp);
    connect(ui_->ae2Panel, &StickPanel::mouseDown, this, &TForm1::ae2PanelMouseDown);
    connect(ui_->ae2Panel, &StickPanel::mouseMove, this, &TForm1::ae2PanelMouseMove);
    connect(ui_->ae2Panel, &StickPanel::mouseUp, this, &TForm1::ae2PanelMouseUp);
    // The keyboard drives each stick through the same drag as the mouse.
    const std::array<StickPanel*, StickPanelCount> panels{ui_->tr1Panel, ui_->ae1Panel,
                                                          ui_->tr2Panel, ui_->ae2Panel};
    for (int index = 0; index < StickPanelCount; ++index) {
        StickPanel* panel = panels[static_cast<std::size_t>(index)];
        connect(panel, &StickPanel::keyStep, this,
                [this, index](int dx, int dy) { StickKeyStep(index, dx, dy); });
        connect(panel, &StickPanel::keyCentre, this, [this, index] { StickKeyCentre(index); });
        connect(panel, &StickPanel::keysReleased, this, [this, index] { StickKeysUp(index); });
    }
    // toggled: the Center, Gear and On boxes act on every change of their
    // checked state, whether the user or the code makes it.
    connect(ui_->SpringTX1, &QCheckBox::toggled, this, &TForm1::SpringTX1Click);
    connect(ui_->SpringTX2, &QCheckBox::toggled, this, &TForm1::SpringTX2Click);
    connect(ui_->TX1_Gear, &QCheckBox::toggled, this, &TForm1::TX1_GearClick);
    connect(ui_->TX2_Gear, &QCheckBox::toggled, this, &TForm1::TX2_GearClick);
    connect(ui_->TX1_On, &QCheckBox::toggled, this, &TForm1::TX1_OnClick);
    connect(ui_->TX2_On, &QCheckBox::toggled, this, &TForm1::TX2_OnClick);
    connect(ui_->TX1_Aux1, &QSlider::valueChanged, this, &TForm1::TX1_Aux1Change);
    connect(ui_->TX1_Aux2, &QSlider::valueChanged, this, &TForm1::TX1_Aux2Change);
    connect(ui_->TX2_Aux1, &QSlider::valueChanged, this, &TForm1::TX2_Aux1Change);
}

void TForm1::StickMouseDown(int index, int x, int y) {
    // Any button starts a drag, and a second button during one restarts it.
    WidgetStickKnob knob(StickWidgetsOf(*ui_, index).picture);
    BeginStickDrag(index, knob, x, y);
}

void TForm1::StickMouseMove(int index, int x, int y) {
    // The drag flag alone decides whether the stick follows; the buttons held
    // are not consulted.
    MoveStickWidget(StickWidgetsOf(*ui_, index), index, x, y);
}

void TForm1::StickMouseUp(int index, int x, int y) {
    (void)x;
    const StickWidgets stick = StickWidgetsOf(*ui_, index);
    if (stick.spring->isChecked()) {
        // Spring back before the flag drops, so only a drag under way
        // springs. The throttle stays at the height of the release.
        MoveStickWidget(stick, index, StickCentre, IsThrottleStick(index) ? y : StickCentre);
    }
    StickDragFlags[static_cast<std::size_t>(index)] = 0;
}

// A held key is a held button: its first press starts a drag where the knob
// stands, each press (auto-repeated ones too) moves it one position, and the
// release springs back as the mouse's does.
void TForm1::StickKeyStep(int index, int dx, int dy) {
    StickKeyMove(index, KnobPoint(StickWidgetsOf(*ui_, index)) + QPoint(dx, dy));
}

void TForm1::StickKeyCentre(int index) {
    StickKeyMove(index, QPoint(StickCentre, StickCentre));
}

void TForm1::StickKeyMove(int index, QPoint to) {
    const StickWidgets stick = StickWidgetsOf(*ui_, index);
    if (StickDragFlags[static_cast<std::size_t>(index)] == 0) {
        const QPoint at = KnobPoint(stick);
        StickMouseDown(index, at.x(), at.y());
    }
    MoveStickWidget(stick, index, to.x(), to.y());
}

void TForm1::StickKeysUp(int index) {
    const QPoint at = KnobPoint(StickWidgetsOf(*ui_, index));
    StickMouseUp(index, at.x(), at.y());
}

void TForm1::SpringTX1Click() {
    CentreSticks(*ui_, 0);
}

void TForm1::SpringTX2Click() {
    CentreSticks(*ui_, 1);
}

void TForm1::TX1_Aux1Change() {
    Tx1Channels[ChAux1] = AuxSliderValue(ui_->TX1_Aux1->value());
}

void TForm1::TX1_Aux2Change() {
    Tx1Channels[ChAux2] = AuxSliderValue(ui_->TX1_Aux2->value());
}

void TForm1::TX2_Aux1Change() {
    Tx2Channels[ChAux1] = AuxSliderValue(ui_->TX2_Aux1->value());
}

void TForm1::TX1_GearClick() {
    Tx1Channels[ChGear] = GearValue(ui_->TX1_Gear->isChecked());
}

void TForm1::TX2_GearClick() {
    Tx2Channels[ChGear] = GearValue(ui_->TX2_Gear->isChecked());
}

void TForm1::TX1_OnClick() {
    Redraw();
    ShowOnState(ui_->TX1_On);
}

void TForm1::TX2_OnClick() {
    Redraw();
    ShowOnState(ui_->TX2_On);
}
