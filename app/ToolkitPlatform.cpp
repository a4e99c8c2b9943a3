// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolkitPlatform.h"

#include <QByteArray>
#include <QtGlobal>

// Selects Qt's platform through the process environment; off Windows the body compiles to nothing.
void ChooseToolkitPlatform() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("windows:fontengine=freetype"));
    }
#endif
}
