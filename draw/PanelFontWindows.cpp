// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelFont.h"

#include <QFont>

void TunePanelFont(QFont& font) {
    // Hinted and smoothed as Linux's fontconfig does by default (vertical
    // hinting only, grey antialiasing): FreeType on Windows hints fully,
    // which widens a caption by a pixel here and there, and follows
    // ClearType's coloured smoothing.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
}
