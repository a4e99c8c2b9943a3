// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: a QApplication for the widget tests, then every GoogleTest; or,
// with --entry, one of the program's entries for a test in the parent.
#include "Application.h"
#include "PanelLook.h"
#include "support/EntryChild.h"
#include "support/ProgramLoad.h"

#include <gtest/gtest.h>

TFlashConfig::Bytes FlashConfigAtLoad{};

int main(int argc, char** argv) {
    FlashConfigAtLoad = FlashConfig.bytes();
    if (IsEntryChild(argc, argv)) {
        return RunEntryChild(argc, argv);
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    ApplyPanelLook(app);
    return RUN_ALL_TESTS();
}
