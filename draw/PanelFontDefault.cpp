// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelFont.h"

// fontconfig's defaults are the ones the layout was measured with.
void TunePanelFont(QFont&) {}
