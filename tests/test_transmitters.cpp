// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transmitters driven with real mouse and key events.
#include "support/InteractionFixture.h"
#include "support/ScaledRun.h"

#include "ImageBox.h"
#include "StickDrag.h"
#include "StickPanel.h"

#include <QCheckBox>
#include <QSlider>
#include <string>
#include <vector>

namespace {

// Drives the transmitter window with synthetic mouse and key events and compares knob positions
// and channel records with exact expected values. A press only moves the knob, a move writes the
// two channels of that stick, and a release springs the stick back unless Center is unchecked,
// with the throttle keeping its height. Some tests go through the window to exercise the pointer
// grab, while others address a panel directly. Later tests cover the sliders and check boxes, a
// child process at scale factor 2, and the way from a drag to a servo output and its picture.
const TxChannels Neutral{0, 0, 0, 0, GearOffValue, 0, 0};

struct StickCase {
    const char* panel;
    const char* picture;
    const char* spring;
    int index;
    TxChannels* channels;
    TxChannels* otherChannels;
    int horizontal;
    int vertical;
    bool throttle;
};

// Built on first call, so the list is ready whenever googletest asks for the parameters of the
// suite below. The order matters too: tests pick sticks by position, 0 being TX1's throttle stick
// and 1 its aileron stick.
const std::vector<StickCase>& Sticks() {
    static const std::vector<StickCase> sticks{
        {"tr1Panel", "tr1Image", "SpringTX1", 0, &Tx1Channels, &Tx2Channels, ChRudder, ChThrottle,
         true},
        {"ae1Panel", "ae1Image", "SpringTX1", 1, &Tx1Channels, &Tx2Channels, ChAileron, ChElevator,
         false},
        {"tr2Panel", "tr2Image", "SpringTX2", 2, &Tx2Channels, &Tx1Channels, ChRudder, ChThrottle,
         true},
        {"ae2Panel", "ae2Image", "SpringTX2", 3, &Tx2Channels, &Tx1Channels, ChAileron, ChElevator,
         false},
    };
    return sticks;
}

class Transmitters : public InteractionFixture {
protected:
    StickPanel* panel(const StickCase& s) { return control<StickPanel>(s.panel); }
    QPoint knob(const StickCase& s) {
        // The knob is the centre of the 200 x 200 picture.
        return control<QWidget>(s.picture)->pos() + QPoint(100, 100);
    }
    // Builds a whole expected record, so a comparison also catches stray writes to channels other
    // than h and v. Gear stays at its off value.
    TxChannels with(int h, int hv, int v, int vv) {
        TxChannels t = Neutral;
        t[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(hv);
        t[static_cast<std::size_t>(v)] = static_cast<std::int16_t>(vv);
        return t;
    }
};

TEST_F(Transmitters, PressAndReleaseWithoutMove) {
    for (const StickCase& s : Sticks()) {
        SCOPED_TRACE(s.panel);
        ResetRecords();
        EXPECT_EQ(knob(s), QPoint(38, 38));
        QTest::mousePress(panel(s), Qt::LeftButton, {}, QPoint(10, 20));
        EXPECT_EQ(knob(s), QPoint(10, 20));
        EXPECT_EQ(StickDragFlags[static_cast<std::size_t>(s.index)], 1);
        EXPECT_EQ(*s.channels, Neutral);

        QTest::mouseRelease(panel(s), Qt::LeftButton, {}, QPoint(10, 20));
        EXPECT_EQ(StickDragFlags[static_cast<std::size_t>(s.index)], 0);
        // The release writes values even though no move came. The throttle keeps the height of the
        // press: (38 - 20) x 168.96 = 3041.28, truncated to 3041. The other axes return to 38,
        // which is value 0.
        if (s.throttle) {
            EXPECT_EQ(knob(s), QPoint(38, 20));
            EXPECT_EQ(*s.channels, with(s.horizontal, 0, s.vertical, 3041));
        } else {
            EXPECT_EQ(knob(s), QPoint(38, 38));
            EXPECT_EQ(*s.channels, Neutral);
        }
        EXPECT_EQ(*s.otherChannels, Neutral);
    }
}

// Through the window: the press picks the panel under the pointer, and the
// pointer grab brings it the moves and the release outside the field.
TEST_F(Transmitters, DragOutsideTheFieldStopsAtItsEdge) {
    for (const StickCase& s : Sticks()) {
        SCOPED_TRACE(s.panel);
        ResetRecords();
        windowPress(panel(s), QPoint(30, 40));
        // The pointer is beyond both edges at once: x clamps to 0 and gives 6420, y clamps to 75
        // and gives -6251.
        windowMove(panel(s), QPoint(-30, 200));
        EXPECT_EQ(knob(s), QPoint(0, 75));
        EXPECT_EQ(*s.channels, with(s.horizontal, 6420, s.vertical, -6251));
        // 120 keeps the pointer inside the window for the rightmost panel.
        windowMove(panel(s), QPoint(120, -30));
        EXPECT_EQ(knob(s), QPoint(75, 0));
        EXPECT_EQ(*s.channels, with(s.horizontal, -6251, s.vertical, 6420));
        windowRelease(panel(s), QPoint(120, -30));
        EXPECT_EQ(StickDragFlags[static_cast<std::size_t>(s.index)], 0);
        // Springs back; the throttle keeps the (clamped) height of the release.
        EXPECT_EQ(*s.channels, with(s.horizontal, 0, s.vertical, s.throttle ? 6420 : 0));
        EXPECT_EQ(knob(s), QPoint(38, s.throttle ? 0 : 38));
    }
}

// One window per stick: unchecking Center is the stick's transmitter's for
// the rest of the window's life.
class TransmittersEachStick : public Transmitters,
                              public ::testing::WithParamInterface<StickCase> {};

// googletest finds this by argument-dependent lookup and names the panel in its messages instead
// of dumping the struct's bytes.
void PrintTo(const StickCase& s, std::ostream* os) {
    *os << s.panel;
}

TEST_P(TransmittersEachStick, WithoutCenterTheReleaseKeepsTheStick) {
    const StickCase& s = GetParam();
    click(control<QCheckBox>(s.spring));
    // A click that failed to uncheck the box would leave the spring active and make the checks
    // below meaningless.
    ASSERT_FALSE(control<QCheckBox>(s.spring)->isChecked());
    QTest::mousePress(panel(s), Qt::LeftButton, {}, QPoint(38, 38));
    QTest::mouseMove(panel(s), QPoint(13, 63));
    // The release comes at a different point from the last move on purpose: its position must be
    // ignored, and the knob stays at (13, 63).
    QTest::mouseRelease(panel(s), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(knob(s), QPoint(13, 63));
    EXPECT_EQ(*s.channels, with(s.horizontal, 4223, s.vertical, -4223));
    EXPECT_EQ(StickDragFlags[static_cast<std::size_t>(s.index)], 0);
}

// The generated test names must be unique and alphanumeric, which the panel names are.
INSTANTIATE_TEST_SUITE_P(Sticks, TransmittersEachStick, ::testing::ValuesIn(Sticks()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.panel); });

TEST_F(Transmitters, ReleaseOnAnIdlePanelMovesNothing) {
    const StickCase& s = Sticks()[0];
    // Values the centred knob could not have produced, so a release that recomputed or centred the
    // channels would overwrite them visibly.
    Tx1Channels[ChRudder] = 1234;
    Tx1Channels[ChThrottle] = -555;
    QTest::mouseRelease(panel(s), Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(knob(s), QPoint(38, 38));
    EXPECT_EQ(Tx1Channels[ChRudder], 1234);
    EXPECT_EQ(Tx1Channels[ChThrottle], -555);
}

TEST_F(Transmitters, MoveWithoutDragMovesNothing) {
    const StickCase& s = Sticks()[1];
    // The event carries a held left button but no press reached the panel, so it is the drag flag,
    // not the button state, that must decide.
    sendMove(panel(s), QPointF(10, 10), Qt::LeftButton);
    EXPECT_EQ(knob(s), QPoint(38, 38));
    EXPECT_EQ(Tx1Channels, Neutral);
}

TEST_F(Transmitters, AnyButtonDrags) {
    const StickCase& s = Sticks()[1];
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        windowPress(panel(s), QPoint(10, 10), button);
        windowMove(panel(s), QPoint(63, 13));
        EXPECT_EQ(knob(s), QPoint(63, 13));
        EXPECT_EQ(Tx1Channels, with(ChAileron, -4223, ChElevator, 4223));
        windowRelease(panel(s), QPoint(63, 13), button);
        // Both axes of this stick spring back, so each pass starts the next button from a neutral
        // record.
        EXPECT_EQ(Tx1Channels, Neutral);
    }
}

// Straight to the panel: through the window, Qt would first synthesise a
// move to the second press's position.
TEST_F(Transmitters, SecondButtonDuringDragRecentresTheKnob) {
    const StickCase& s = Sticks()[1];
    QTest::mousePress(panel(s), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(panel(s), QPoint(20, 30));
    // From (20, 30) these are 3041 and 1351. The second press moves the knob but must leave them
    // in place until the next move.
    const TxChannels afterMove = Tx1Channels;
    QTest::mousePress(panel(s), Qt::RightButton, {}, QPoint(60, 50));
    EXPECT_EQ(knob(s), QPoint(60, 50));
    EXPECT_EQ(Tx1Channels, afterMove);
    QTest::mouseMove(panel(s), QPoint(61, 51));
    EXPECT_EQ(Tx1Channels, with(ChAileron, StickAxisValue(61), ChElevator, StickAxisValue(51)));
    // Either button's release ends the drag: the channels are neutral while the left button is
    // still down. The left release after it only clears the simulated button state.
    QTest::mouseRelease(panel(s), Qt::RightButton, {}, QPoint(61, 51));
    EXPECT_EQ(Tx1Channels, Neutral);
    QTest::mouseRelease(panel(s), Qt::LeftButton, {}, QPoint(61, 51));
}

// Every click on Center, checking or unchecking, centres both sticks of its
// transmitter, throttle included, and leaves the other transmitter alone.
TEST_F(Transmitters, CenterClickCentresBothSticksOfItsTransmitter) {
    struct Case {
        const char* spring;
        int left, right;
        bool checkedBefore;
    };
    for (const Case& c : {Case{"SpringTX1", 0, 1, true}, Case{"SpringTX1", 0, 1, false},
                          Case{"SpringTX2", 2, 3, true}, Case{"SpringTX2", 2, 3, false}}) {
        SCOPED_TRACE(std::string(c.spring) + (c.checkedBefore ? " unchecking" : " checking"));
        QCheckBox* spring = control<QCheckBox>(c.spring);
        // This click centres sticks as well, so it has to come before the values and knobs are put
        // off-centre.
        if (spring->isChecked() != c.checkedBefore) {
            click(spring);
        }
        // Every stick off-centre, values and knobs.
        for (const StickCase& s : Sticks()) {
            (*s.channels)[static_cast<std::size_t>(s.horizontal)] = 1111;
            (*s.channels)[static_cast<std::size_t>(s.vertical)] = -2222;
            // Puts the knob at (5, 70). The values 1111 and -2222 do not match that position, so a
            // recalculation on the other transmitter would be noticed too.
            control<QWidget>(s.picture)->move(5 - 100, 70 - 100);
        }
        click(spring);
        ASSERT_NE(spring->isChecked(), c.checkedBefore);
        for (const StickCase& s : Sticks()) {
            SCOPED_TRACE(s.panel);
            const bool own = s.index == c.left || s.index == c.right;
            EXPECT_EQ(knob(s), own ? QPoint(38, 38) : QPoint(5, 70));
            EXPECT_EQ((*s.channels)[static_cast<std::size_t>(s.horizontal)], own ? 0 : 1111);
            EXPECT_EQ((*s.channels)[static_cast<std::size_t>(s.vertical)], own ? 0 : -2222);
            EXPECT_EQ(StickDragFlags[static_cast<std::size_t>(s.index)], 0);
        }
    }
}

TEST_F(Transmitters, AuxSlidersFollowKeys) {
    struct Aux {
        QSlider* slider;
        TxChannels* channels;
        int index;
    };
    for (const Aux& aux :
         {Aux{ui().TX1_Aux1, &Tx1Channels, ChAux1}, Aux{ui().TX1_Aux2, &Tx1Channels, ChAux2},
          Aux{ui().TX2_Aux1, &Tx2Channels, ChAux1}}) {
        SCOPED_TRACE(aux.slider->objectName().toStdString());
        // Reads the record anew at each call, so each check sees what the latest key wrote.
        auto value = [&] { return (*aux.channels)[static_cast<std::size_t>(aux.index)]; };
        // End and Home reach steps 50 and -50: 50 x 127.1875 = 6359.375, truncated to 6359, and
        // the negative likewise.
        QTest::keyClick(aux.slider, Qt::Key_End);
        EXPECT_EQ(value(), 6359);
        QTest::keyClick(aux.slider, Qt::Key_Home);
        EXPECT_EQ(value(), -6359);
        aux.slider->triggerAction(QAbstractSlider::SliderMove);
        aux.slider->setValue(0);
        EXPECT_EQ(value(), 0);
        QTest::keyClick(aux.slider, Qt::Key_Right);
        EXPECT_EQ(value(), 127);
        QTest::keyClick(aux.slider, Qt::Key_Left);
        QTest::keyClick(aux.slider, Qt::Key_Left);
        EXPECT_EQ(value(), -127);
        // A page is ten steps, so the slider goes from -1 to 9 and the value to 1144.
        aux.slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(value(), AuxSliderValue(9));
    }
    // No slider in the list drives this channel, so it must still be zero after all the others
    // have moved.
    EXPECT_EQ(Tx2Channels[ChAux2], 0);
}

TEST_F(Transmitters, GearBoxesWriteTheGearValue) {
    struct Gear {
        QCheckBox* box;
        TxChannels* channels;
    };
    for (const Gear& gear :
         {Gear{ui().TX1_Gear, &Tx1Channels}, Gear{ui().TX2_Gear, &Tx2Channels}}) {
        click(gear.box);
        EXPECT_EQ((*gear.channels)[ChGear], 6359);
        click(gear.box);
        EXPECT_EQ((*gear.channels)[ChGear], -6359);
        // setChecked emits no clicked signal, so this proves that the handler follows the box's
        // state and not just mouse clicks.
        gear.box->setChecked(true);
        EXPECT_EQ((*gear.channels)[ChGear], 6359);
    }
}

TEST_F(Transmitters, OnBoxesRedrawAndRelabel) {
    for (QCheckBox* box : {ui().TX1_On, ui().TX2_On}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A GainDir no handler writes: only a Redraw turns it back into 0x01.
        FlashConfig.GainDir = 0x33;
        click(box);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->text(), QStringLiteral("Off"));
        EXPECT_LE(box->sizeHint().width(), box->width()) << "the caption is cut off";
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(FlashConfig.GainDir, 1);

        // The first redraw replaced the marker, so it is set again to prove that the second click
        // redraws as well.
        FlashConfig.GainDir = 0x33;
        click(box);
        EXPECT_EQ(box->text(), QStringLiteral("On"));
        EXPECT_LE(box->sizeHint().width(), box->width()) << "the caption is cut off";
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 128, 0));
        EXPECT_EQ(FlashConfig.GainDir, 1);
    }
    // Switching a transmitter off and on changes its label and the display, not its stick values.
    EXPECT_EQ(Tx1Channels, Neutral);
    EXPECT_EQ(Tx2Channels, Neutral);
}

// Scale factor 2: the positions arrive in logical pixels, so the field is
// still 75 wide. The factor must be set before the application starts, so
// this runs in a child process of the test binary.
class StickScaleChild : public InteractionFixture {
protected:
    // The check comes before the base SetUp, so an ordinary run skips the test without first
    // running the usual setup. googletest then leaves out the test body but still calls TearDown.
    void SetUp() override {
        if (qgetenv("QT_SCALE_FACTOR") != "2") {
            GTEST_SKIP() << "runs under QT_SCALE_FACTOR=2, started by StickScale.RightEdge";
        }
        InteractionFixture::SetUp();
    }
};

TEST_F(StickScaleChild, RightEdgeUnderScaleFactorTwo) {
    // Without a real ratio of 2 the rest would pass at ordinary scale and prove nothing about
    // scaling.
    ASSERT_DOUBLE_EQ(form().windowHandle()->devicePixelRatio(), 2.0);
    StickPanel* panel = ui().tr1Panel;
    ASSERT_EQ(panel->width(), 75);
    auto knob = [&] { return ui().tr1Image->pos() + QPoint(100, 100); };
    windowPress(panel, QPoint(74, 38));
    EXPECT_EQ(knob(), QPoint(74, 38));
    // Pixels inside the panel run from 0 to 74, so 75 lies just outside and arrives only through
    // the pointer grab. It is still a valid stick position, the full deflection of -6251.
    windowMove(panel, QPoint(75, 38));
    EXPECT_EQ(knob(), QPoint(75, 38));
    EXPECT_EQ(Tx1Channels[ChRudder], -6251);
    windowMove(panel, QPoint(90, 38));
    EXPECT_EQ(Tx1Channels[ChRudder], -6251);
    // Device pixels between whole logical ones.
    sendMove(panel, QPointF(75.5, 38.0), Qt::LeftButton);
    EXPECT_EQ(knob(), QPoint(75, 38));
    EXPECT_EQ(Tx1Channels[ChRudder], -6251);
    sendMove(panel, QPointF(74.5, 38.0), Qt::LeftButton);
    // The fraction is cut off, not rounded: 74.5 counts as 74 and gives -6082, where rounding up
    // to 75 would give -6251.
    EXPECT_EQ(Tx1Channels[ChRudder], -6082);
    windowRelease(panel, QPoint(90, 38));
    EXPECT_EQ(Tx1Channels[ChRudder], 0);
}

TEST(StickScale, RightEdge) {
    // The filter matches the child suite but not this one, so the child process does not start
    // another child.
    ExpectScaledChildPasses(QStringLiteral("StickScaleChild.*"));
}

// The road of one event: a drag of TX1's right stick reaches servo slot 2
// (aileron) at the next tick. Needs the servo refresh.
class FullRoad : public InteractionFixture {};

TEST_F(FullRoad, RightStickDragReachesAileronServo) {
    windowPress(ui().ae1Panel, QPoint(38, 38));
    // x = 120 clamps to 75, the full deflection, while y = 38 leaves the elevator at zero.
    windowMove(ui().ae1Panel, QPoint(120, 38));
    ASSERT_EQ(Tx1Channels[ChAileron], -6251);

    // Called directly, so the test need not wait for a real timer to fire.
    form().Timer1Timer();
    // Gaming at 80 %: -6251 x 80 / 100 = -5000 from TX1, 0 from TX2.
    EXPECT_EQ(ServoOutputs[2], 19000);
    // Integer division gives 34 from 34.375. Picture 50 stands for an output of 24000 by the same
    // formula, and the drag has taken 5000 from that.
    const int picture = (19000 - 8000) / 320;
    const QImage expected = form().ImageList1().image(picture);
    const QImage centre = form().ImageList1().image(50);
    ASSERT_NE(expected, centre) << "servo pictures 34 and 50 must differ to tell them apart";
    const auto* servo3 = static_cast<const ImageBox*>(ui().Servo3Image);
    // QImage equality also depends on the pixel format, so the shown picture is converted before
    // the comparison. Slot 2 is drawn in Servo3Image because the widget names count from one.
    EXPECT_EQ(servo3->picture().convertToFormat(QImage::Format_RGB32), expected);

    windowRelease(ui().ae1Panel, QPoint(120, 38));
    EXPECT_EQ(Tx1Channels[ChAileron], 0);
}

} // namespace
