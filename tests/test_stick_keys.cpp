// SPDX-License-Identifier: GPL-3.0-or-later
// The sticks driven from the keyboard, with real key events to the focused
// stick: Tab reaches them, each arrow press is one position of a drag, the
// release springs back as the mouse button's does.
#include "support/InteractionFixture.h"

#include "ImageBox.h"
#include "StickDrag.h"
#include "StickPanel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <string>
#include <vector>

namespace {

struct KeyStick {
    const char* panel;
    const char* picture;
    const char* spring;
    const char* from; // the control next to it in the keyboard order
    Qt::Key key;      // that goes to it from there
    int index;
    TxChannels* channels;
    int horizontal;
    int vertical;
    bool throttle;
};

void PrintTo(const KeyStick& s, std::ostream* os) {
    *os << s.panel;
}

const std::vector<KeyStick> KeySticks{
    {"tr1Panel", "tr1Image", "SpringTX1", "ae1Panel", Qt::Key_Backtab, 0, &Tx1Channels, ChRudder,
     ChThrottle, true},
    {"ae1Panel", "ae1Image", "SpringTX1", "tr1Panel", Qt::Key_Tab, 1, &Tx1Channels, ChAileron,
     ChElevator, false},
    {"tr2Panel", "tr2Image", "SpringTX2", "TX1_Gear", Qt::Key_Tab, 2, &Tx2Channels, ChRudder,
     ChThrottle, true},
    {"ae2Panel", "ae2Image", "SpringTX2", "tr2Panel", Qt::Key_Tab, 3, &Tx2Channels, ChAileron,
     ChElevator, false},
};

class StickKeys : public InteractionFixture, public ::testing::WithParamInterface<KeyStick> {
protected:
    void SetUp() override {
        InteractionFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        stick_ = control<StickPanel>(GetParam().panel);
        focusStick();
    }

    // By Tab or Shift+Tab from the control next to it, as a user reaches it.
    void focusStick() {
        control<QWidget>(GetParam().from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), GetParam().key,
                        GetParam().key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(QApplication::focusWidget(), stick_);
    }

    QPoint knob() { return control<QWidget>(GetParam().picture)->pos() + QPoint(100, 100); }
    int horizontal() {
        return (*GetParam().channels)[static_cast<std::size_t>(GetParam().horizontal)];
    }
    int vertical() { return (*GetParam().channels)[static_cast<std::size_t>(GetParam().vertical)]; }
    int flag() { return StickDragFlags[static_cast<std::size_t>(GetParam().index)]; }
    void setSpring(bool on) {
        // Clicking the box centres the sticks; the focus stays where it is.
        control<QCheckBox>(GetParam().spring)->setChecked(on);
        stick_->setFocus(Qt::TabFocusReason);
    }

    // An auto-repeated press of a held key, as the window system sends it:
    // a release and a press, both marked as repeats.
    void repeat(Qt::Key key) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(stick_, &up);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(stick_, &down);
    }

    StickPanel* stick_ = nullptr;
};

TEST_P(StickKeys, EachPressIsOnePositionOfADragAndTheReleaseSpringsBack) {
    QTest::keyPress(stick_, Qt::Key_Right);
    EXPECT_EQ(knob(), QPoint(39, 38));
    EXPECT_EQ(horizontal(), StickAxisValue(39));
    EXPECT_EQ(flag(), 1) << "a held key drags";
    QTest::keyPress(stick_, Qt::Key_Up);
    EXPECT_EQ(knob(), QPoint(39, 37));
    EXPECT_EQ(vertical(), StickAxisValue(37));
    QTest::keyRelease(stick_, Qt::Key_Right);
    EXPECT_EQ(flag(), 1) << "Up is still held";
    EXPECT_EQ(knob(), QPoint(39, 37));
    QTest::keyRelease(stick_, Qt::Key_Up);

    // As at the mouse's release: the throttle keeps its height.
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(horizontal(), 0);
    if (GetParam().throttle) {
        EXPECT_EQ(knob(), QPoint(38, 37));
        EXPECT_EQ(vertical(), StickAxisValue(37));
    } else {
        EXPECT_EQ(knob(), QPoint(38, 38));
        EXPECT_EQ(vertical(), 0);
    }
}

TEST_P(StickKeys, AHeldKeyMovesLikeADragAndStopsAtTheEdge) {
    // With Center checked a repeat's release must not spring the stick back.
    QTest::keyPress(stick_, Qt::Key_Left);
    for (int i = 0; i < 5; ++i) {
        repeat(Qt::Key_Left);
        EXPECT_EQ(flag(), 1) << "a repeat is no release";
    }
    EXPECT_EQ(knob(), QPoint(32, 38));
    EXPECT_EQ(horizontal(), StickAxisValue(32));
    QTest::keyRelease(stick_, Qt::Key_Left);
    EXPECT_EQ(horizontal(), 0);

    setSpring(false);
    QTest::keyPress(stick_, Qt::Key_Left);
    for (int i = 0; i < 45; ++i) {
        repeat(Qt::Key_Left);
    }
    EXPECT_EQ(knob(), QPoint(0, 38));
    EXPECT_EQ(horizontal(), 6420);
    QTest::keyRelease(stick_, Qt::Key_Left);
    // Without Center the release leaves the stick where the keys took it.
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(knob(), QPoint(0, 38));
    EXPECT_EQ(horizontal(), 6420);

    QTest::keyClick(stick_, Qt::Key_Down);
    EXPECT_EQ(knob(), QPoint(0, 39));
    EXPECT_EQ(vertical(), StickAxisValue(39));
    QTest::keyClick(stick_, Qt::Key_Home);
    EXPECT_EQ(knob(), QPoint(38, 38));
    EXPECT_EQ(horizontal(), 0);
    EXPECT_EQ(vertical(), 0);
    EXPECT_EQ(flag(), 0);
}

TEST_P(StickKeys, LeavingWithAKeyDownEndsTheDrag) {
    QTest::keyPress(stick_, Qt::Key_Down);
    ASSERT_EQ(flag(), 1);
    QTest::keyClick(stick_, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), stick_);
    EXPECT_EQ(flag(), 0) << "no key reaches the stick any more";
    EXPECT_EQ(horizontal(), 0);
    // Other keys still do what they did: Tab moved on, a letter does nothing.
    stick_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stick_, Qt::Key_A);
    EXPECT_EQ(flag(), 0);
}

TEST_P(StickKeys, TheRingShowsTheFocusAndOnlyIt) {
    QWidget* frame = stick_->parentWidget();
    ASSERT_NE(stick_->focusRing(), nullptr);
    EXPECT_TRUE(stick_->focusRing()->isVisible());
    const QImage focused = frame->grab().toImage();
    control<QWidget>("TX1_On")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(stick_->focusRing()->isVisible());
    const QImage unfocused = frame->grab().toImage();
    // Every frame without the focus looks as the first one does.
    EXPECT_EQ(unfocused, control<QWidget>("lae1Panel")->grab().toImage());

    // The ring lies in the frame around the field, and never over the field.
    const qreal ratio = focused.devicePixelRatio();
    const QRect field(stick_->geometry().topLeft() * ratio, stick_->size() * ratio);
    int ring = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                ++ring;
                ASSERT_FALSE(field.contains(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(ring, 0) << "no ring drawn";
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickKeys, ::testing::ValuesIn(KeySticks),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.panel); });

// The window first shows with the focus where it always was, no ring drawn:
// a stick's focus is the user's to give.
TEST_F(InteractionFixture, AtStartTheFocusIsOnTX1OnAndNoStickHasARing) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("TX1_On"));
    for (const KeyStick& s : KeySticks) {
        EXPECT_EQ(control<StickPanel>(s.panel)->focusRing(), nullptr) << s.panel;
    }
}

} // namespace
