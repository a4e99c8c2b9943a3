// SPDX-License-Identifier: GPL-3.0-or-later
// The device buttons and the connection step in the real window, with the
// link and the platform services replaced before the window is built; and
// the toolkit's own platform services, which the entries install.
#include "Main.h"
#include "QtPlatform.h"
#include "Zel_comm.h"
#include "support/BellProbe.h"
#include "support/DeviceFixtures.h"
#include "support/Platform.h"
#include "ui_Main.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Kind = JournalEntry::Kind;

QPushButton* Button(TForm1& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Passes every service on and notes a state of the window at each box.
class BoxSnapshot final : public PlatformServices {
public:
    BoxSnapshot(PlatformServices& inner, std::function<bool()> state)
        : inner_(inner), state_(std::move(state)) {}
    void Sleep(unsigned ms) override { inner_.Sleep(ms); }
    void MessageBeep() override { inner_.MessageBeep(); }
    void ShowMessage(const std::string& text) override {
        seen.push_back(state_());
        inner_.ShowMessage(text);
    }
    std::vector<bool> seen;

private:
    PlatformServices& inner_;
    std::function<bool()> state_;
};

std::unique_ptr<TForm1> MakeWindow(DeviceServices& services) {
    auto w = std::make_unique<TForm1>(services);
    Form1 = w.get();
    return w;
}

TEST(DeviceWindow, ConnectedDeviceEnablesButtonsAndProgramsOnClick) {
    DeviceHarness h;
    auto w = MakeWindow(h.services);

    EXPECT_EQ(w->statusText(), QStringLiteral("  Connected"));
    EXPECT_TRUE(w->statusLabel()->toolTip().isEmpty());
    EXPECT_TRUE(Button(*w, "Program")->isEnabled());
    EXPECT_TRUE(Button(*w, "ReadDeviceButton")->isEnabled());
    ASSERT_EQ(h.journal.writes().size(), 1u);
    EXPECT_EQ(MessageOf(h.journal.writes()[0], 8),
              Bytes({0xFE, 0x08, 0x14, 0x00, 0xC2, 0x01, 0x00, 0xDD}));
    EXPECT_EQ(h.journal.trace(), "0W") << "the start-up command only; nothing read after it";

    h.journal.clear();
    QTest::mouseClick(Button(*w, "Program"), Qt::LeftButton);
    EXPECT_EQ(h.journal.messages(), std::vector<std::string>{"Programming Successful."});
    EXPECT_EQ(h.emulator.record(), FlashConfig.bytes());
}

TEST(DeviceWindow, ReadDeviceClickLoadsTheDeviceRecord) {
    DeviceHarness h;
    const TFlashConfig::Bytes record{0x05, 0xFF, 0x46, 0x02, 0x29, 0xE7, 0xD7, 0x18};
    h.emulator.setRecord(record);
    // The box comes only once the record stands in the controls.
    std::unique_ptr<TForm1> w;
    BoxSnapshot snapshot(h.platform, [&] { return w->ui()->TrainingRadio->isChecked(); });
    DeviceServices services{h.link, snapshot, h.services.showReadback};
    w = MakeWindow(services);
    h.journal.clear();

    QTest::mouseClick(Button(*w, "ReadDeviceButton"), Qt::LeftButton);
    EXPECT_EQ(h.journal.messages(), std::vector<std::string>{"Readback successful"});
    EXPECT_EQ(snapshot.seen, std::vector<bool>{true});
    // The checksum bytes the device sent for this record.
    ASSERT_EQ(ReceiveBuffer[8], 0x03);
    ASSERT_EQ(ReceiveBuffer[9], 0x4B);

    // The record lands in the controls: Training with AUX1 as gain channel.
    Ui::TForm1& ui = *w->ui();
    EXPECT_TRUE(ui.TrainingRadio->isChecked());
    EXPECT_FALSE(ui.GamingRadio->isChecked());
    EXPECT_TRUE(ui.Aux1Gain->isChecked());
    EXPECT_FALSE(ui.Aux1Ovrd->isEnabled());
    EXPECT_TRUE(ui.GainChanRev->isChecked());
    EXPECT_TRUE(ui.AlrnOvrd->isChecked());
    EXPECT_EQ(ui.RXGain->value(), 70);
    EXPECT_FALSE(ui.GainGroup->isHidden());
    EXPECT_TRUE(ui.RXGain->isHidden());
    // Loading switched the panel to Training, whose pass writes the gain
    // channel into the mode byte; the other loaded bytes stand as read.
    EXPECT_EQ(FlashConfig.ModeGainChan, 0x05);
    EXPECT_EQ(static_cast<std::uint8_t>(FlashConfig.GainDir), 0xFF);
    EXPECT_EQ(FlashConfig.RxGainPct, 70);
    EXPECT_EQ(FlashConfig.OverrideMask, 0x02);
}

TEST(DeviceWindow, SendServoDataClickWritesOneServoMessage) {
    DeviceHarness h;
    auto w = MakeWindow(h.services);
    h.journal.clear();
    // The button is hidden in normal use; its handler is still bound.
    Button(*w, "endServoButton")->click();
    ASSERT_EQ(h.journal.writes().size(), 1u);
    EXPECT_EQ(h.journal.writes()[0][1], 0x03);
    EXPECT_EQ(h.journal.writes()[0][2], 0x11);
    EXPECT_TRUE(h.emulator.servoWords().has_value());
}

// The machine's own hidapi (CTest label host-hid).
TEST(HostHidWindow, AbsentDeviceOnTheRealHidapiDisablesBothButtons) {
    AbsentIdentityHid system;
    DeviceHarness h(&system);
    auto w = MakeWindow(h.services);

    EXPECT_EQ(w->statusText(), QStringLiteral("  Disconnected"));
    EXPECT_FALSE(Button(*w, "Program")->isEnabled());
    EXPECT_FALSE(Button(*w, "ReadDeviceButton")->isEnabled());
    EXPECT_EQ(h.journal.count(Kind::Open), 1);
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
    EXPECT_EQ(h.journal.count(Kind::Read), 0);
    EXPECT_EQ(w->statusLabel()->toolTip().toStdString(), ExpectedNoDeviceHint);

    QTest::mouseClick(Button(*w, "Program"), Qt::LeftButton);
    QTest::mouseClick(Button(*w, "ReadDeviceButton"), Qt::LeftButton);
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
    EXPECT_TRUE(h.journal.messages().empty());
}

TEST(DeviceWindow, DeniedAccessExplainsTheUdevRuleInTheTooltip) {
    DeviceHarness h;
    h.emulator.setAccessDenied(true);
    auto w = MakeWindow(h.services);

    EXPECT_EQ(w->statusText(), QStringLiteral("  Disconnected"));
    EXPECT_FALSE(Button(*w, "Program")->isEnabled());
    EXPECT_FALSE(Button(*w, "ReadDeviceButton")->isEnabled());
    EXPECT_EQ(w->statusLabel()->toolTip().toStdString(), ExpectedAccessHint);
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
}

TEST(DeviceWindow, StatusTextIsTheStatusBarsAccessibleNameAndFits) {
    for (bool attached : {true, false}) {
        DeviceHarness h;
        h.emulator.setAttached(attached);
        auto w = MakeWindow(h.services);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QStatusBar* bar = w->ui()->StatusBar1;
        const QString expected =
            attached ? QStringLiteral("  Connected") : QStringLiteral("  Disconnected");
        ASSERT_EQ(w->statusText(), expected);
        // What a screen reader hears.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), expected);
        EXPECT_GE(w->statusLabel()->width(), w->statusLabel()->sizeHint().width())
            << "the status text is cut off";

        w->setStatusText(QStringLiteral("Disconnected"));
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Disconnected"));
    }
}

// --- The toolkit's platform services, as the entry hands them in.

TEST(QtPlatformServices, TheWaitBlocksAndRunsNoTick) {
    QtPlatform platform;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    platform.Sleep(60);
    EXPECT_GE(clock.elapsed(), 60);
    EXPECT_EQ(ticks, 0) << "a tick ran during the wait";
    // The timer itself works: ticks come once the loop runs again (30 s only
    // bounds a wait for a tick that never comes).
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 30000));
}

TEST(QtPlatformServices, TheBeepRingsTheDisplaysBell) {
    QtPlatform platform;
    const int before = BellRings();
    platform.MessageBeep();
    EXPECT_EQ(BellRings(), before + 1);
    if (const std::optional<unsigned> type = LastBeepType()) {
        EXPECT_EQ(*type, 0xFFFFFFFFu) << "not the simple beep";
    }
}

TEST(QtPlatformServices, TheMessageBoxIsModalOverTheWindowWithOneOkAndTicksGoOn) {
    DeviceHarness h; // no device command runs; the window gets a stand-in
    auto w = MakeWindow(h.services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    int ticks = 0;
    QObject::connect(w->Timer1(), &QTimer::timeout, [&] { ++ticks; });

    struct Seen {
        bool box = false;
        bool modal = false;
        bool parentIsWindow = false;
        int buttons = 0;
        bool okButton = false;
        QString text;
        int ticksWhileOpen = 0;
    } seen;
    int ticksAtOpen = -1;
    const auto look = [&] {
        QMessageBox* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(top); b != nullptr && b->isVisible()) {
                box = b;
            }
        }
        if (box == nullptr || seen.box) {
            return;
        }
        seen.box = true;
        seen.modal =
            box->windowModality() != Qt::NonModal && QApplication::activeModalWidget() == box;
        seen.parentIsWindow = box->parentWidget() == w.get();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.okButton = box->button(QMessageBox::Ok) != nullptr;
        seen.text = box->text();
        seen.ticksWhileOpen = ticks - ticksAtOpen;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    };
    // The box is looked at once three ticks came while it was open, however
    // long they took; if the refresh stands still, it is looked at after a
    // generous 30 s, with fewer. The window is the timers' context: a box
    // that never opens leaves no timer behind to run in a later test.
    QTimer::singleShot(0, w.get(), [&] { ticksAtOpen = ticks; });
    QObject::connect(w->Timer1(), &QTimer::timeout, w.get(), [&] {
        if (ticksAtOpen >= 0 && ticks - ticksAtOpen >= 3) {
            look();
        }
    });
    QTimer::singleShot(30000, w.get(), look);
    QtPlatform platform;
    platform.ShowMessage("Programming Successful.");

    ASSERT_TRUE(seen.box) << "ShowMessage returned before a box was open";
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.parentIsWindow);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.okButton);
    EXPECT_EQ(seen.text, QStringLiteral("Programming Successful."));
    EXPECT_GE(seen.ticksWhileOpen, 3) << "the 20 ms refresh stood still while the box was open";
}

} // namespace
