// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolkitPlatform.h"

#include <QByteArray>
#include <QtGlobal>

// Supplies Qt's platform through the process environment; a variable set but empty is overwritten
// too.
void ChooseToolkitPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("windows:fontengine=freetype"));
    }
}
