// SPDX-License-Identifier: GPL-3.0-or-later
#include "Main.h"

#include "Accessibility.h"
#include "DeviceServices.h"
#include "ImageBox.h"
#include "Layout.h"
#include "ui_Main.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

TForm1* Form1 = nullptr;

TForm1::TForm1(DeviceServices& services, QWidget* owner)
    : QMainWindow(owner), ui_(std::make_unique<Ui::TForm1>()), services_(services) {
    // Code outside the window's own methods (the readback's view, the
    // toolkit's message box) reaches the window through Form1, already
    // during start-up.
    Form1 = this;
    InstallPanelAccessibility();

    // 1. Build the window and its controls in their initial states. No
    //    handler is bound yet, so none runs here. Qt paints every widget
    //    through its backing store, so the servo and stick panels need no
    //    double buffering of their own.
    ui_->setupUi(this);
    FinishLayout(*this, *ui_);
    describeForAccessibility();
    imageList1_.setRatio(devicePixelRatioF());
    statusLabel_ = new QLabel(ui_->StatusBar1);
    statusLabel_->setObjectName(QStringLiteral("StatusBar1Text"));
    ui_->StatusBar1->addWidget(statusLabel_, 1);
    setStatusText(QStringLiteral("Disconnected"));
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(20);

    connectConfiguration();
    connectTransmitters();
    connectDeviceButtons();
    connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    timer1_->start();

    // 2. The configuration pass, the diagram and the mix labels from the
    //    layout's states.
    Redraw();

    // 3. Look for the device.
    lookForDevice();

    // 4. Show the initial configuration in the controls.
    SetConfigToFlashConfig();

    // The layout hides the controls of both modes, and loading the initial
    // record leaves GamingRadio checked as the layout has it, so no mode
    // handler has run: show the controls of the start mode, as it would.
    ShowModeControls(ui_->GamingRadio->isChecked());

    // The first control of the keyboard order that is not a stick takes the
    // focus when the window first shows, as it did before the sticks could
    // take it: a stick's focus is for the user to give.
    ui_->TX1_On->setFocus();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

QString TForm1::statusText() const {
    return statusLabel_->text();
}

void TForm1::setStatusText(const QString& text) {
    statusLabel_->setText(text);
    // A screen reader reads the status bar by its name.
    ui_->StatusBar1->setAccessibleName(text);
}

void TForm1::setStatusHint(const QString& hint) {
    statusLabel_->setToolTip(hint);
    ui_->StatusBar1->setAccessibleDescription(hint);
}

bool TForm1::event(QEvent* event) {
    // The shown picture, read as it is: asking for the surface would make it
    // anew at the new ratio and hide the change. Events reach the window while
    // setupUi still builds it, before the stick box exists.
    const ImageBox* stick = ui_->tr1Image;
    if (event->type() == QEvent::ScreenChangeInternal && stick != nullptr &&
        stick->picture().devicePixelRatio() != devicePixelRatioF()) {
        DrawLayoutPictures(*ui_);
        DrawDiagram();
        // The servo pictures follow at the next tick.
        imageList1_.setRatio(devicePixelRatioF());
        servoShown_.fill(-1);
    }
    return QMainWindow::event(event);
}
