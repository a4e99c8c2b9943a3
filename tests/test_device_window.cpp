// The device buttons and the connection step in the real window, with the
// link and the platform services replaced before the window is built.
#include "Main.h"
#include "Zel_comm.h"
#include "support/DeviceFixtures.h"
#include "ui_Main.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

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

std::unique_ptr<TForm1> MakeWindow() {
    auto w = std::make_unique<TForm1>();
    Form1 = w.get();
    return w;
}

TEST(DeviceWindow, ConnectedDeviceEnablesButtonsAndProgramsOnClick) {
    DeviceHarness h;
    auto w = MakeWindow();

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
    auto w = MakeWindow();
    h.journal.clear();
    // The box comes only once the record stands in the controls.
    BoxSnapshot snapshot(h.platform, [&] { return w->ui()->TrainingRadio->isChecked(); });
    SetPlatform(&snapshot);

    QTest::mouseClick(Button(*w, "ReadDeviceButton"), Qt::LeftButton);
    SetPlatform(&h.platform);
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
    auto w = MakeWindow();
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
    auto w = MakeWindow();

    EXPECT_EQ(w->statusText(), QStringLiteral("  Disconnected"));
    EXPECT_FALSE(Button(*w, "Program")->isEnabled());
    EXPECT_FALSE(Button(*w, "ReadDeviceButton")->isEnabled());
    EXPECT_EQ(h.journal.count(Kind::Open), 1);
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
    EXPECT_EQ(h.journal.count(Kind::Read), 0);
    EXPECT_TRUE(w->statusLabel()->toolTip().isEmpty());

    QTest::mouseClick(Button(*w, "Program"), Qt::LeftButton);
    QTest::mouseClick(Button(*w, "ReadDeviceButton"), Qt::LeftButton);
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
    EXPECT_TRUE(h.journal.messages().empty());
}

TEST(DeviceWindow, DeniedAccessExplainsTheUdevRuleInTheTooltip) {
    DeviceHarness h;
    h.emulator.setAccessDenied(true);
    auto w = MakeWindow();

    EXPECT_EQ(w->statusText(), QStringLiteral("  Disconnected"));
    EXPECT_FALSE(Button(*w, "Program")->isEnabled());
    EXPECT_FALSE(Button(*w, "ReadDeviceButton")->isEnabled());
    const QString tip = w->statusLabel()->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("70-tarnel-panel.rules"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("udevadm control --reload")));
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
}

} // namespace
