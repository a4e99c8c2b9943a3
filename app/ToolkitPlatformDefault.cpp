// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolkitPlatform.h"

// Qt's own choice of platform serves everywhere but on Windows.
void ChooseToolkitPlatform() {}
