// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader reads it, through Qt's accessibility
// interfaces in the process: every control named in the window's words and
// none read like another, the sticks, servo pictures and diagram with what
// they show, and the status bar saying what to do without a device.
#include "support/DeviceFixtures.h"
#include "support/InteractionFixture.h"
#include "support/Platform.h"

#include "ServoRefresh.h"
#include "StickValues.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <map>
#include <string>
#include <vector>

namespace {

// Compares names, roles, values and descriptions from Qt's accessibility interfaces with fixed
// words and with the window's own state. Accessible() fetches the interface for an object, and
// Reading() joins it with the groups above it, so that equal names in different groups still
// differ. Most cases drive a fixture's window by clicks, drags and hand-called timer ticks, and
// read afterwards. The status bar cases build their own window instead, because the device's state
// has to be set before the window exists.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    // EXPECT only records the failure, so null still goes back to the caller; tests that go on to
    // use the pointer stop themselves with ASSERT_NE.
    EXPECT_NE(accessible, nullptr) << object->objectName().toStdString();
    return accessible;
}

// What a screen reader says on reaching a control: the names of the groups
// it lies in, its own name and its role.
std::string Reading(QAccessibleInterface* accessible) {
    // The role goes in as its number, so two controls with the same name and groups but different
    // roles count as different readings. TX1's Gear box ends in "TX1 (Primary) / Gear" and its
    // role number, TX2's in "TX2 (Secondary) / Gear" and the same number.
    std::string reading = accessible->text(QAccessible::Name).toStdString() + " (" +
                          std::to_string(accessible->role()) + ")";
    // Climbs from the control outwards and puts each name in front, so the outermost group is read
    // first. Unnamed layers add nothing. The climb ends at the window, whose name would be the
    // same for all its controls, or at the top of the tree.
    for (QAccessibleInterface* up = accessible->parent();
         up != nullptr && up->role() != QAccessible::Window; up = up->parent()) {
        const QString name = up->text(QAccessible::Name);
        if (!name.isEmpty()) {
            reading = name.toStdString() + " / " + reading;
        }
    }
    return reading;
}

using Accessibility = InteractionFixture;

TEST_F(Accessibility, EveryReachableControlHasANameAndNoTwoReadAlike) {
    std::map<std::string, QString> readings;
    int reachable = 0;
    // The focus chain is a ring, so starting after the form and stopping on return to it goes
    // round once.
    for (QWidget* w = form().nextInFocusChain(); w != &form(); w = w->nextInFocusChain()) {
        // The chain also holds widgets that Tab does not stop at, and isAncestorOf() is false for
        // a widget that belongs to another window; neither kind is counted.
        if ((w->focusPolicy() & Qt::TabFocus) == 0 || !form().isAncestorOf(w)) {
            continue;
        }
        ++reachable;
        SCOPED_TRACE(w->objectName().toStdString());
        QAccessibleInterface* accessible = Accessible(w);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty());
        const std::string reading = Reading(accessible);
        // On a duplicate, emplace() keeps the earlier entry and returns it, so the message can
        // name the control that already had this reading.
        const auto [at, added] = readings.emplace(reading, w->objectName());
        EXPECT_TRUE(added) << "reads like " << at->second.toStdString() << ": " << reading;
    }
    // The four sticks are among them.
    EXPECT_EQ(reachable, 33);
}

// One expected reading: the object name to look up, then the role and the exact name it must
// report.
struct Named {
    const char* object;
    QAccessible::Role role;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the object name in failures;
// without it a parameter is shown as raw bytes.
void PrintTo(const Named& n, std::ostream* os) {
    *os << n.object;
}

class AccessibleNames : public InteractionFixture, public ::testing::WithParamInterface<Named> {};

TEST_P(AccessibleNames, InTheWindowsOwnWords) {
    // Looked up as a plain QObject because the rows cover several widget types.
    QAccessibleInterface* accessible = Accessible(control<QObject>(GetParam().object));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), GetParam().role);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), GetParam().name);
}

// "AUX 1" stands for both transmitters on purpose: the group name tells them apart, as Reading()
// shows. The sticks carry TX1 or TX2 in their own names. Object names also become the test names,
// so they must stay unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleNames,
    ::testing::Values(Named{"PriTx", QAccessible::Grouping, "TX1 (Primary)"},
                      Named{"SecTx", QAccessible::Grouping, "TX2 (Secondary)"},
                      Named{"TX1_Aux1", QAccessible::Slider, "AUX 1"},
                      Named{"TX1_Aux2", QAccessible::Slider, "AUX 2"},
                      Named{"TX2_Aux1", QAccessible::Slider, "AUX 1"},
                      Named{"RXGain", QAccessible::Slider, "RX Gain"},
                      Named{"tr1Panel", QAccessible::Slider, "TX1 left stick: Rudd and Thro"},
                      Named{"ae1Panel", QAccessible::Slider, "TX1 right stick: Alrn and Elev"},
                      Named{"tr2Panel", QAccessible::Slider, "TX2 left stick: Rudd and Thro"},
                      Named{"ae2Panel", QAccessible::Slider, "TX2 right stick: Alrn and Elev"},
                      Named{"Servo3Image", QAccessible::Graphic, "Alrn servo"},
                      Named{"Servo5Image", QAccessible::Graphic, "Elev servo"},
                      Named{"Servo2Image", QAccessible::Graphic, "Thro servo"},
                      Named{"Servo1Image", QAccessible::Graphic, "Rudd servo"},
                      Named{"Servo4Image", QAccessible::Graphic, "Gear servo"},
                      Named{"Servo6Image", QAccessible::Graphic, "AUX1 servo"},
                      Named{"ConImage", QAccessible::Graphic,
                            "Signal flow from TX1 and TX2 to the servos"},
                      Named{"ZelLogoImage", QAccessible::Graphic, "Tarnel logo"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.object); });

TEST_F(Accessibility, AStickIsAFocusableSliderWithBothValuesAndNoInnerPicture) {
    QAccessibleInterface* stick = Accessible(control<QObject>("ae1Panel"));
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->state().focusable);
    EXPECT_EQ(stick->childCount(), 0) << "the stick picture is only its look";
    EXPECT_EQ(stick->text(QAccessible::Value), QStringLiteral("Alrn 0, Elev 0"));
    EXPECT_EQ(stick->text(QAccessible::Description),
              QStringLiteral("Left and Right move Alrn, Up and Down move Elev, Home centres it."));
    QAccessibleValueInterface* value = stick->valueInterface();
    ASSERT_NE(value, nullptr);
    // The value interface carries one number while the text gives both axes. The range is not
    // symmetric about 0, so the two ends are checked separately.
    EXPECT_EQ(value->minimumValue().toInt(), -6251);
    EXPECT_EQ(value->maximumValue().toInt(), 6420);
    EXPECT_EQ(value->currentValue().toInt(), 0);

    // A drag with the mouse reads as well.
    windowPress(control<QWidget>("ae1Panel"), QPoint(38, 38));
    // From (38, 38) this is 12 pixels right and 25 up. Widget y grows downwards, yet Elev must
    // come out positive, at 4223.
    windowMove(control<QWidget>("ae1Panel"), QPoint(50, 13));
    // Read while the button is still down, through the interface fetched before the drag, so the
    // text has to follow the stick live.
    EXPECT_EQ(stick->text(QAccessible::Value),
              QStringLiteral("Alrn %1, Elev 4223").arg(StickAxisValue(50)));
    windowRelease(control<QWidget>("ae1Panel"), QPoint(50, 13));
}

// Each servo picture's arm position as the picture shows it.
TEST_F(Accessibility, ServoPicturesSayWhereTheirArmStands) {
    // The tick is called by hand so that outputs and pictures are up to date before they are read.
    form().Timer1Timer();
    // At start the gear is off, its servo at the low end; the rest centred.
    QAccessibleInterface* gear = Accessible(control<QObject>("Servo4Image"));
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(gear->valueInterface(), nullptr);
    // By the formula used below, (picture - 50) * 4, picture 25 is -100%, picture 50 is 0% and
    // picture 75 would be 100%.
    EXPECT_EQ(gear->valueInterface()->currentValue().toInt(), -100);
    EXPECT_EQ(gear->text(QAccessible::Value), QStringLiteral("-100%"));
    EXPECT_EQ(Accessible(control<QObject>("Servo3Image"))->text(QAccessible::Value),
              QStringLiteral("0%"));
    click(control<QCheckBox>("TX1_Gear"));
    form().Timer1Timer();
    // Gear on in TX1, off in TX2, mixed 80 and 80 in Gaming mode.
    EXPECT_EQ(gear->text(QAccessible::Value),
              QStringLiteral("%1%").arg((ServoPictureNumber(ServoOutputs[3]) - 50) * 4));
    // The check above takes its expected value from the output itself and would also hold if the
    // gear had not moved; this one proves that it left the low end.
    EXPECT_GT(gear->valueInterface()->currentValue().toInt(), -100);
}

// The mix labels read as they show.
TEST_F(Accessibility, MixLabelsReadAsTheyShow) {
    form().Timer1Timer();
    for (const char* name : {"TX1MixLable", "TX2MixLable"}) {
        auto* label = control<QLabel>(name);
        EXPECT_EQ(Accessible(label)->text(QAccessible::Name), label->text()) << name;
        // Pins the text itself, since the comparison above would also pass with two empty strings.
        EXPECT_EQ(label->text(), QStringLiteral("80%"));
    }
}

// One window state and the exact description expected for it. The state is given as differences
// from the start: Gaming mode, no override, both transmitters on.
struct DiagramCase {
    const char* name;
    bool training;
    const char* gain; // the gain radio checked in Training
    // Object names of the override boxes to click. A click toggles, so each is listed once and
    // must start unchecked.
    std::vector<const char*> overrides;
    bool tx1On;
    bool tx2On;
    const char* words;
};

void PrintTo(const DiagramCase& c, std::ostream* os) {
    *os << c.name;
}

class DiagramWords : public InteractionFixture,
                     public ::testing::WithParamInterface<DiagramCase> {};

TEST_P(DiagramWords, SayWhichTransmitterFeedsEachChannel) {
    const DiagramCase& c = GetParam();
    QWidget* diagram = control<QWidget>("ConImage");
    // Gaming rows leave the mode alone, so their null gain is never passed on.
    if (c.training) {
        click(control<QRadioButton>("TrainingRadio"));
        click(control<QRadioButton>(c.gain));
    }
    for (const char* box : c.overrides) {
        click(control<QCheckBox>(box));
    }
    // A click toggles, so it is made just for a transmitter that must end up off; both are on in a
    // new window.
    if (!c.tx1On) {
        click(control<QCheckBox>("TX1_On"));
    }
    if (!c.tx2On) {
        click(control<QCheckBox>("TX2_On"));
    }
    // Read straight after the clicks with no timer tick, so the words must follow the controls
    // themselves.
    EXPECT_EQ(Accessible(diagram)->text(QAccessible::Description).toStdString(), c.words);
}

// Unless both transmitters are off, each row puts all six channels in exactly one group. The two
// AlrnOvrd rows show how far an override reaches: with TX2 off, Alrn is still listed apart as
// TX1's alone, but with TX1 off the override changes nothing and TX2 feeds all six.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramWords,
    ::testing::Values(
        DiagramCase{"gaming",
                    false,
                    nullptr,
                    {},
                    true,
                    true,
                    "Mixed from TX1 and TX2: Alrn, Elev, Thro, Rudd, Gear, AUX1. "
                    "From TX1 alone: none."},
        DiagramCase{"gaming_overrides",
                    false,
                    nullptr,
                    {"ThroOvrd", "GearOvrd"},
                    true,
                    true,
                    "Mixed from TX1 and TX2: Alrn, Elev, Rudd, AUX1. From TX1 alone: Thro, Gear."},
        DiagramCase{"training_elev",
                    true,
                    "ElevGain",
                    {},
                    true,
                    true,
                    "Mixed from TX1 and TX2: Alrn, Thro, Rudd, Gear, AUX1. From TX1 alone: Elev. "
                    "TX1's Elev sets the shares of the mix."},
        DiagramCase{"tx2_off",
                    false,
                    nullptr,
                    {"AlrnOvrd"},
                    true,
                    false,
                    "From TX1 (TX2 is off): Elev, Thro, Rudd, Gear, AUX1. From TX1 alone: Alrn."},
        DiagramCase{"tx1_off",
                    false,
                    nullptr,
                    {"AlrnOvrd"},
                    false,
                    true,
                    "From TX2 alone: Alrn, Elev, Thro, Rudd, Gear, AUX1."},
        DiagramCase{"both_off",
                    false,
                    nullptr,
                    {},
                    false,
                    false,
                    "Both transmitters are off: no channel is fed."}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The status text stays as it is; its description and tooltip say what to
// do, in this system's words.
struct StatusCase {
    const char* name;
    bool attached;
    bool denied;
    // The two leading spaces are part of the text and are compared too.
    const char* status;
    // Holds the address of the platform's text, which is read when the test runs, so one table
    // serves each system's wording.
    const char* const* hint; // nullptr: nothing to do
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no window fixture, since each case must prepare the device before its window is built.
class StatusHint : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusHint, TellsWhatToDo) {
    const StatusCase& c = GetParam();
    DeviceHarness h;
    h.emulator.setAttached(c.attached);
    h.emulator.setAccessDenied(c.denied);
    // Built after the emulator is set, as the panel looks for the device only at its start. Being
    // declared after the harness, it is also destroyed first, while the services it was given
    // still exist.
    TForm1 window(h.services);
    // No hint means an empty string, so the connected case also proves that description and
    // tooltip stay empty.
    const std::string hint = c.hint != nullptr ? *c.hint : "";
    EXPECT_EQ(window.statusText().toStdString(), c.status);
    QAccessibleInterface* bar = Accessible(window.ui()->StatusBar1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), c.status);
    EXPECT_EQ(bar->text(QAccessible::Description).toStdString(), hint);
    EXPECT_EQ(window.statusLabel()->toolTip().toStdString(), hint);
    // The window is a local about to be destroyed; clearing the global leaves no pointer to it for
    // later tests.
    Form1 = nullptr;
}

// An absent and a refused device show the same status, "  Disconnected"; the hint alone tells the
// user which it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusHint,
    ::testing::Values(StatusCase{"connected", true, false, "  Connected", nullptr},
                      StatusCase{"no_device", false, false, "  Disconnected",
                                 &ExpectedNoDeviceHint},
                      StatusCase{"denied", true, true, "  Disconnected", &ExpectedAccessHint}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
