// SPDX-License-Identifier: GPL-3.0-or-later
// The servo refresh repaints a servo image when its picture changes, and
// only then: the idle panel's ticks, nothing moving, paint nothing.
#include "Records.h"
#include "support/LiveFixture.h"

#include <QEvent>
#include <QTest>

#include <array>

namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

using ServoDisplayTest = LiveFixture;

TEST_F(ServoDisplayTest, RepaintsOnlyTheServosWhosePictureChanged) {
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    form().Timer1Timer();
    QCoreApplication::processEvents();
    std::array<PaintCounter, ServoSlotCount> counters;
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        servoImage(slot)->installEventFilter(&counters[static_cast<std::size_t>(slot)]);
    }
    auto tick = [&] {
        for (PaintCounter& c : counters) {
            c.paints = 0;
        }
        form().Timer1Timer();
        QCoreApplication::processEvents();
    };

    tick();
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        EXPECT_EQ(counters[static_cast<std::size_t>(slot)].paints, 0) << "slot " << slot;
    }

    // The rudder's stick moves: the servos whose picture changes are
    // repainted (with the neighbours they overlap by a pixel, which Qt
    // repaints for a transparent control).
    std::array<int, ServoSlotCount> before{};
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        before[static_cast<std::size_t>(slot)] = ShownServoPicture(servoImage(slot));
    }
    Tx1Channels[ChRudder] = 4000;
    tick();
    int changed = 0;
    for (int slot = 0; slot < ServoSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const bool moved = ShownServoPicture(servoImage(slot)) != before[s];
        changed += moved ? 1 : 0;
        if (moved) {
            EXPECT_GT(counters[s].paints, 0) << "slot " << slot;
        }
    }
    EXPECT_GE(changed, 1);
}

} // namespace
