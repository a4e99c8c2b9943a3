// SPDX-License-Identifier: GPL-3.0-or-later
// The demo says it is the demo: its window's title, status text and message
// boxes name the built-in device, so a "Programming Successful." there is not
// taken for one of a real device. The panel's own texts stay as they are.
#include "Entry.h"
#include "Main.h"
#include "support/DeviceFixtures.h"
#include "support/EntryChild.h"
#include "ui_Main.h"

#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DemoMarking, OnlyTheDemosWindowSaysItIsTheDemo) {
    const struct {
        const char* name;
        WindowFactory create;
        bool attached;
        const char* title;
        const char* status;
    } cases[] = {
        {"panel", CreateMainWindow, true, "Tarnel Control Panel", "  Connected"},
        {"panel, no device", CreateMainWindow, false, "Tarnel Control Panel", "  Disconnected"},
        {"demo", CreateDemoWindow, true, "Tarnel Control Panel (demo, built-in device)",
         "  Demo: connected to its built-in device"},
        // Not connected, the demo claims no connection, not even its own.
        {"demo, no device", CreateDemoWindow, false, "Tarnel Control Panel (demo, built-in device)",
         "  Disconnected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceHarness h;
        h.emulator.setAttached(c.attached);
        auto window = c.create(h.services);
        auto* form = dynamic_cast<TForm1*>(window.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle().toStdString(), c.title);
        EXPECT_EQ(form->statusText().toStdString(), c.status);
        // A screen reader hears the same, and the whole text is shown.
        EXPECT_EQ(form->ui()->StatusBar1->accessibleName().toStdString(), c.status);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_GE(form->statusLabel()->width(), form->statusLabel()->sizeHint().width())
            << "the status text is cut off";
    }
}

// Each program, started through its entry, shows its own texts: in the
// window, in the boxes that clicks on "Program Device" and "Read Device" end
// in (the demo; with no device the panel's platform is asked for a box), and
// in the box of an exception.
TEST(DemoMarking, EachProgramsWindowAndBoxesCarryItsTitle) {
    const struct {
        const char* entry;
        const char* title;
        const char* status;
        const char* box;
        const char* readbackBox; // "" where no readback can run
    } cases[] = {
        {"panel", "Tarnel Control Panel", "  Disconnected", "A message from the entry test.", ""},
        {"demo", DemoWindowTitle, DemoConnectedText, "Programming Successful.",
         "Readback successful"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto report = RunEntryInChild(QString::fromLatin1(c.entry), {});
        EXPECT_EQ(report.value(QStringLiteral("exit")), QStringLiteral("0"))
            << report.value(QStringLiteral("stderr")).toStdString();
        const auto seen = [&report](const char* key) {
            return report.value(QString::fromLatin1(key)).toStdString();
        };
        EXPECT_EQ(seen("title"), c.title);
        EXPECT_EQ(seen("status"), c.status);
        EXPECT_EQ(seen("box"), c.box);
        EXPECT_EQ(seen("box-title"), c.title);
        EXPECT_EQ(seen("readback-box"), c.readbackBox);
        EXPECT_EQ(seen("readback-box-title"), *c.readbackBox != 0 ? c.title : "");
        EXPECT_EQ(seen("exception-box-title"), c.title);
    }
}

} // namespace
