// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

#include "ImageBox.h"
#include "Pictures.h"
#include "ui_Main.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

void DrawLayoutPictures(Ui::TForm1& ui) {
    // At the ratio of the screen the window is on, like every image's
    // surface.
    const qreal ratio = ui.tr1Image->devicePixelRatioF();
    // The four boxes share the one picture.
    const QImage stick = StickFieldPicture(ratio);
    for (ImageBox* image : {ui.tr1Image, ui.ae1Image, ui.tr2Image, ui.ae2Image}) {
        image->setPicture(stick);
    }
    ui.ZelLogoImage->setPicture(LogoPicture(ratio));
}

void FinishLayout(QMainWindow& window, Ui::TForm1& ui) {
    // The stick pictures are only a look: presses on them must reach the
    // stick panel beneath, in the panel's coordinates, and the panel keeps
    // the pointer for the whole drag.
    for (ImageBox* image : {ui.tr1Image, ui.ae1Image, ui.tr2Image, ui.ae2Image}) {
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    DrawLayoutPictures(ui);

    for (ImageBox* servo : {ui.Servo1Image, ui.Servo2Image, ui.Servo3Image, ui.Servo4Image,
                            ui.Servo5Image, ui.Servo6Image}) {
        servo->setTransparent(true);
    }
    // The servo captions are 13 pixels high whatever the screen's dpi, like
    // the window font.
    for (QLabel* caption : {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label6}) {
        QFont font = caption->font();
        font.setPixelSize(13);
        caption->setFont(font);
    }
    // Gear's caption takes the colour of an active title bar; the platform's
    // selection colour is that role here.
    QPalette gear = ui.Label5->palette();
    const QColor activeCaption =
        QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        gear.setColor(group, QPalette::Window, activeCaption);
    }
    ui.Label5->setPalette(gear);
    ui.Label5->setAutoFillBackground(true);

    // The mix labels grow to fit the captions the mix display gives them
    // (panel/MixDisplay.cpp), but never below the layout's width.
    for (QLabel* mix : {ui.TX1MixLable, ui.TX2MixLable}) {
        mix->setMinimumWidth(mix->width());
    }

    ui.StatusBar1->setFixedHeight(StatusBarHeight);
    window.resize(ClientWidth, ClientHeight);
    window.move(WindowLeft, WindowTop);
}
