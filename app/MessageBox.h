// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's message boxes: the device commands' outcome and the exception
// box, titled after the program ("Tarnel Control Panel", the demo's own
// title in the demo) and wide enough to show that title whole where the
// toolkit draws the frame itself, as on Wayland without
// server-side decorations. There the title shares the title bar with the
// frame's buttons, centred over the box's width, and what does not fit
// between them is cut off; the toolkit's own allowance for the title is too
// small for a box as narrow as a one-line message makes it.
#pragma once

#include <QMessageBox>
#include <QString>

// The panel's title, the window's and its boxes'.
inline constexpr const char* PanelTitle = "Tarnel Control Panel";

class PanelMessageBox final : public QMessageBox {
public:
    PanelMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent);

    // The narrowest box that shows `title` whole in such a title bar.
    static int WidthForTitle(const QString& title);
};
