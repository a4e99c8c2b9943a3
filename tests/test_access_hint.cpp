// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltip of a device that is there but refused, word for word: it is
// all a user has to go on, and it must ask for what frees the device on
// their system and for nothing else.
#include "Main.h"
#include "support/DeviceFixtures.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

#ifdef _WIN32
// Closing the program that holds the device frees it; unplugging does not
// help, so the hint does not ask for it.
constexpr const char* ExpectedHint =
    "A Tarnel device is attached, but access to it was denied: another program has it open. "
    "Close that program, then restart the panel.";
#else
constexpr const char* ExpectedHint =
    "A Tarnel device is attached, but access to it was denied. Install the udev rule "
    "70-tarnel-panel.rules into /usr/lib/udev/rules.d/ or /etc/udev/rules.d/, run "
    "\"udevadm control --reload\", then unplug the device, plug it in again and restart "
    "the panel.";
#endif

TEST(AccessHint, TheWindowGivesTheWholeHintOfThisSystem) {
    DeviceHarness h;
    h.emulator.setAccessDenied(true);
    TForm1 window(h.services);
    EXPECT_EQ(window.statusLabel()->toolTip().toStdString(), ExpectedHint);
}

} // namespace
