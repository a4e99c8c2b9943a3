// SPDX-License-Identifier: GPL-3.0-or-later
// What the window font needs on this platform to draw every caption at the
// width the layout was measured in; one file per platform.
#pragma once

class QFont;

void TunePanelFont(QFont& font);
