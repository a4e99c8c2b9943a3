// SPDX-License-Identifier: GPL-3.0-or-later
// What the layout resource cannot say by itself: the drawn pictures, the
// transparent servo images, the caption fonts and system colours, and the
// window's place and size. Runs right after setupUi, before any handler is
// bound.
#pragma once

class QMainWindow;

namespace Ui {
class TForm1;
}

void FinishLayout(QMainWindow& window, Ui::TForm1& ui);
// The stick fields' picture and the logo, at the ratio of the screen the
// window is on; FinishLayout draws them first, a change of screen again.
void DrawLayoutPictures(Ui::TForm1& ui);

// The window's client area and place, and the status bar docked below.
inline constexpr int ClientWidth = 607;
inline constexpr int ClientHeight = 496;
inline constexpr int WindowLeft = 9;
inline constexpr int WindowTop = 9;
inline constexpr int StatusBarHeight = 19;
