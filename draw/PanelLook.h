// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's look: the font the layout is measured in (built into the
// program), the widget style it was drawn for, and the program's icon.
#pragma once

#include <QIcon>

class QApplication;

// The program's icon, the pictures its desktop entry's icon is installed
// from.
QIcon PanelIcon();

// Sets the window font (the nearest sans-serif to the layout's 11-pixel
// face, built into the program), the window icon and the widget style that
// the layout was drawn for.
void ApplyPanelLook(QApplication& app);
