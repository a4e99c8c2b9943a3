// SPDX-License-Identifier: GPL-3.0-or-later
// What the panel's look needs from the toolkit's platform beyond Linux's
// defaults. Both do nothing except on Windows.
#pragma once

class QApplication;

// Before the application object exists. Unless the user named a platform in
// QT_QPA_PLATFORM: the windows platform with its FreeType font engine, which
// draws the built-in font with the same glyphs and advances as on Linux
// (Qt's default Windows engines space it differently, so captions would not
// measure as the layout was made).
void ChooseToolkitPlatform();

// After the panel's look is applied: the window font hinted and smoothed as
// Linux's fontconfig does by default (vertical hinting only, grey
// antialiasing). FreeType on Windows hints fully, which widens a caption by
// a pixel here and there, and follows ClearType's coloured smoothing.
void FitFontToPlatform(QApplication& app);
