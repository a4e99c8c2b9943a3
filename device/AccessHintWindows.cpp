// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zel_comm.h"

// Windows grants every user a HID device of this kind, and hidapi opens it
// shared, falling back to no access at all: it is refused only while another
// program holds it open without sharing it, and closing that program frees it.
const char* const AccessDeniedHint =
    "A Tarnel device is attached, but access to it was denied: another program has it open. "
    "Close that program, then restart the panel.";

// Windows needs no driver or rule for the device: plugging it in is enough.
const char* const NoDeviceHint =
    "No Tarnel device was found. Plug it into a USB port and start the panel again, since the "
    "panel looks for it only when it starts.";
