// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolkitPlatform.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QtGlobal>

void ChooseToolkitPlatform() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("windows:fontengine=freetype"));
    }
#endif
}

void FitFontToPlatform([[maybe_unused]] QApplication& app) {
#ifdef Q_OS_WIN
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    app.setFont(font);
#endif
}
