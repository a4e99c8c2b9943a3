// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zel_comm.h"

// Linux gives a hidraw node to root alone unless a udev rule grants it to the
// user at the seat; the rule applies to a device plugged in after it.
const char* const AccessDeniedHint =
    "A Tarnel device is attached, but access to it was denied. Install the udev rule "
    "70-tarnel-panel.rules into /usr/lib/udev/rules.d/ or /etc/udev/rules.d/, run "
    "\"udevadm control --reload\", then unplug the device, plug it in again and restart "
    "the panel.";

// Plugged in later, the device is not seen: the panel looks for it only at
// start. The rule must be there by then for the user to reach it.
const char* const NoDeviceHint =
    "No Tarnel device was found. Plug it in and start the panel again, since the panel looks "
    "for it only when it starts; the udev rule 70-tarnel-panel.rules gives you access to it.";
