// SPDX-License-Identifier: GPL-3.0-or-later
// What the panel needs of the toolkit's platform beyond Linux's defaults;
// nothing except on Windows.
#pragma once

// Before the application object exists. Unless the user named a platform in
// QT_QPA_PLATFORM: the windows platform with its FreeType font engine, which
// draws the built-in font with the same glyphs and advances as on Linux
// (Qt's default Windows engines space it differently, so captions would not
// measure as the layout was made).
void ChooseToolkitPlatform();
