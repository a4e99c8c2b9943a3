// SPDX-License-Identifier: GPL-3.0-or-later
// What an assistive technology is told as the panel changes: each stick move
// by its value, each new servo picture, each redraw of the diagram. Qt sends
// these only while one listens, which only the platform's bridge can say, so
// AccessibleEventsChild runs in a child where one does (on Linux the AT-SPI
// bridge on a session bus of its own), started by
// AccessibleEvents.ToldWhileAnAssistiveTechnologyListens.
#include "support/AccessibleEvents.h"
#include "support/ListenedFixture.h"
#include "support/Platform.h"

#include "ServoRefresh.h"
#include "StickDrag.h"
#include "StickPanel.h"

#include <QCheckBox>
#include <vector>

namespace {

// Started by AccessibleEvents.ToldWhileAnAssistiveTechnologyListens.
class AccessibleEventsChild : public ListenedFixture {
protected:
    static std::vector<int> Values(const QObject* object) {
        std::vector<int> values;
        for (const SeenAccessibleEvent& e :
             AccessibleEvents::of(object, QAccessible::ValueChanged)) {
            values.push_back(e.value.toInt());
        }
        return values;
    }
};

TEST_F(AccessibleEventsChild, EachStickMoveIsToldByTheValueItChanged) {
    for (StickPanel* stick : {ui().tr1Panel, ui().ae1Panel, ui().tr2Panel, ui().ae2Panel}) {
        SCOPED_TRACE(stick->objectName().toStdString());
        AccessibleEvents events;
        // The keys go to the stick itself: a bare X server has no window
        // manager to make the window active.
        QTest::keyPress(stick, Qt::Key_Right);
        QTest::keyPress(stick, Qt::Key_Up);
        QTest::keyRelease(stick, Qt::Key_Up);
        QTest::keyRelease(stick, Qt::Key_Right);
        // The spring-back tells the centre of the axis it brought back.
        EXPECT_EQ(Values(stick), (std::vector<int>{StickAxisValue(39), StickAxisValue(37), 0}));
        // A mouse drag is told the same way.
        AccessibleEvents::clear();
        windowPress(stick, QPoint(38, 38));
        windowMove(stick, QPoint(38, 13));
        windowRelease(stick, QPoint(38, 13));
        EXPECT_EQ(Values(stick).front(), 4223);
    }
}

TEST_F(AccessibleEventsChild, ANewServoPictureIsToldAndAnUnchangedOneIsNot) {
    form().Timer1Timer();
    AccessibleEvents events;
    click(control<QCheckBox>("TX1_Gear"));
    form().Timer1Timer();
    form().Timer1Timer();
    const std::vector<int> gear = Values(ui().Servo4Image);
    ASSERT_EQ(gear.size(), 1u) << "told once, at the change";
    EXPECT_EQ(gear[0], (ServoPictureNumber(ServoOutputs[3]) - 50) * 4);
    EXPECT_TRUE(Values(ui().Servo3Image).empty());
}

TEST_F(AccessibleEventsChild, ARedrawTellsTheDiagramsWordsMayHaveChanged) {
    AccessibleEvents events;
    click(control<QCheckBox>("ThroOvrd"));
    EXPECT_EQ(AccessibleEvents::of(ui().ConImage, QAccessible::DescriptionChanged).size(), 1u);
}

TEST(AccessibleEvents, ToldWhileAnAssistiveTechnologyListens) {
    RunWhereAssistiveTechnologyListens(QStringLiteral("AccessibleEventsChild.*"), 3);
}

} // namespace
