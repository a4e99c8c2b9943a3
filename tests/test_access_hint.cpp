// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltip of a device that is there but refused, word for word: it is
// all a user has to go on, and it must ask for what frees the device on
// their system and for nothing else.
#include "Main.h"
#include "support/DeviceFixtures.h"
#include "support/Platform.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(AccessHint, TheWindowGivesTheWholeHintOfThisSystem) {
    DeviceHarness h;
    h.emulator.setAccessDenied(true);
    TForm1 window(h.services);
    EXPECT_EQ(window.statusLabel()->toolTip().toStdString(), ExpectedAccessHint);
}

} // namespace
