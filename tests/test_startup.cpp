// SPDX-License-Identifier: GPL-3.0-or-later
// The window's start-up and end as a whole: the order of the start-up steps
// against the device, the running timer, and nothing sent at the end.
#include "ImageBox.h"
#include "Main.h"
#include "support/DeviceFixtures.h"
#include "ui_Main.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Kind = JournalEntry::Kind;

// What the window looked like at each call the device link made.
struct Snapshot {
    Kind kind;
    bool diagramDrawn;
    int rxGain;
};

class SnapshotHid final : public HidApi {
public:
    explicit SnapshotHid(HidApi& inner) : inner_(inner) {}
    hid_device* open(std::uint16_t v, std::uint16_t p) override {
        take(Kind::Open);
        return inner_.open(v, p);
    }
    int write(hid_device* d, const unsigned char* data, std::size_t n) override {
        take(Kind::Write);
        return inner_.write(d, data, n);
    }
    int read_timeout(hid_device* d, unsigned char* data, std::size_t n, int ms) override {
        return inner_.read_timeout(d, data, n, ms);
    }
    bool present(std::uint16_t v, std::uint16_t p) override { return inner_.present(v, p); }
    std::vector<Snapshot> seen;

private:
    void take(Kind kind) {
        bool drawn = false;
        int gain = -1;
        if (Form1 != nullptr && Form1->ui() != nullptr && Form1->ui()->RXGain != nullptr) {
            const QImage& diagram = static_cast<ImageBox*>(Form1->ui()->ConImage)->picture();
            // TX1's stem outline at x = 45 is black once the diagram is drawn.
            drawn = !diagram.isNull() && diagram.width() > 45 && diagram.height() > 60 &&
                    QColor(diagram.pixel(45, 60)) == QColor(Qt::black);
            gain = Form1->ui()->RXGain->value();
        }
        seen.push_back({kind, drawn, gain});
    }
    HidApi& inner_;
};

TEST(StartUp, DiagramBeforeTheDeviceAndTheRecordAfterTheStartupCommand) {
    DeviceHarness h;
    SnapshotHid snapshots(h.hid);
    HidLink link(snapshots);
    DeviceServices services{link, h.platform, {}};
    Form1 = nullptr;
    auto w = std::make_unique<TForm1>(services);

    ASSERT_EQ(snapshots.seen.size(), 2u) << "find, then the start-up command";
    EXPECT_EQ(snapshots.seen[0].kind, Kind::Open);
    EXPECT_TRUE(snapshots.seen[0].diagramDrawn) << "Redraw runs before the device is looked for";
    EXPECT_EQ(snapshots.seen[0].rxGain, 75) << "the record is not loaded yet";
    EXPECT_EQ(snapshots.seen[1].kind, Kind::Write);
    EXPECT_EQ(snapshots.seen[1].rxGain, 75) << "the record is loaded after the start-up command";
    EXPECT_EQ(w->ui()->RXGain->value(), 80);
}

TEST(StartUp, ConnectedWindowShowsTheInitialRecord) {
    DeviceHarness h;
    auto w = std::make_unique<TForm1>(h.services);
    Ui::TForm1& ui = *w->ui();
    EXPECT_EQ(w->statusText(), QStringLiteral("  Connected"));
    EXPECT_TRUE(ui.GamingRadio->isChecked());
    EXPECT_TRUE(ui.Aux1Gain->isChecked());
    EXPECT_FALSE(ui.GainChanRev->isChecked());
    EXPECT_EQ(ui.RXGain->value(), 80);
    EXPECT_EQ(FlashConfig.bytes(), InitialFlashConfigBytes);
}

TEST(StartUp, TimerRunsFromCreationAtTwentyMilliseconds) {
    DeviceHarness h;
    auto w = std::make_unique<TForm1>(h.services);
    ASSERT_NE(w->Timer1(), nullptr);
    EXPECT_TRUE(w->Timer1()->isActive());
    EXPECT_EQ(w->Timer1()->interval(), 20);
    // The first tick comes from the loop: ServoOutputs change only then.
    // Counted after the window's own handler; the 30 s bound only ends a
    // wait for a tick that never comes.
    Tx1Channels[ChRudder] = 3000;
    w->ui()->TX2_On->setChecked(false);
    EXPECT_EQ(ServoOutputs[0], 24000);
    int ticks = 0;
    QObject::connect(w->Timer1(), &QTimer::timeout, w.get(), [&ticks] { ++ticks; });
    ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }, 30000));
    EXPECT_EQ(ServoOutputs[0], 27000);
}

TEST(StartUp, ClosingTheWindowSendsNothing) {
    DeviceHarness h;
    auto w = std::make_unique<TForm1>(h.services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    h.journal.clear();
    w->close();
    w.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
    EXPECT_EQ(h.journal.count(Kind::Read), 0);
    EXPECT_EQ(Form1, nullptr);
}

} // namespace
