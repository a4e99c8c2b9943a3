// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the layout builds it: every control's name, kind, parent,
// place, caption and initial state, the look that carries meaning, radio
// grouping, stacking and keyboard order.
#include "Layout.h"
#include "Main.h"
#include "Records.h"
#include "support/NoDeviceServices.h"
#include "support/Platform.h"
#include "support/ScaledRun.h"
#include "ui_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// The window as setupUi and FinishLayout leave it, before any start-up step
// of TForm1 has changed a state.
struct Built {
    // The window owns the widgets that setupUi creates, and ui holds plain pointers to them, so
    // the two are kept together and go out of scope together.
    QMainWindow window;
    Ui::TForm1 ui;
    Built() {
        // FinishLayout works on the widgets setupUi has just made, so the two calls must stay in
        // this order.
        ui.setupUi(&window);
        FinishLayout(window, ui);
    }
    // Answers a table name with its widget, or nullptr when no widget has it. "Form1", the parent
    // given for the top-level controls, stands for the central widget and is taken from ui, not
    // looked up by object name.
    QWidget* find(const char* name) const {
        if (QString::fromLatin1(name) == QLatin1String("Form1")) {
            return ui.centralWidget;
        }
        // The search goes through all levels below the window, so a nested control such as
        // tr1Image is found without its path. Some callers use the result unchecked and rely on
        // the name being there.
        return window.findChild<QWidget*>(QString::fromLatin1(name));
    }
};

// NA marks a control with no checked state. A checkable button whose row is left at NA fails the
// table test, so a new radio or check box needs Off or On.
enum Check { NA, Off, On };

// One row of the expected window. The last three fields have defaults, so a plain visible,
// enabled, uncheckable control can end its row at the caption.
struct Control {
    const char* name;
    const char* kind;
    const char* parent;
    // x, y, width and height, relative to the parent and not to the window: tr1Image at -62, -62
    // begins outside the panel that holds it.
    QRect geometry;
    const char* caption; // nullptr: the control has none
    bool hidden = false;
    bool enabled = true;
    Check checked = NA;
};

// Written from the layout description, in the order of creation of each
// container.
const std::vector<Control>& Controls() {
    // Built once and kept for the whole run, so pointers to its rows stay valid. The order of rows
    // is part of the data: the stacking test takes a later row with the same parent to lie above
    // an earlier one.
    static const std::vector<Control> table = {
        {"ZelLogoImage", "ImageBox", "Form1", {424, 376, 141, 83}, nullptr},
        {"ConImage", "ImageBox", "Form1", {113, 168, 457, 185}, nullptr},
        {"ThinkLabel",
         "QLabel",
         "Form1",
         {120, 336, 187, 13},
         "<--- You might want to think about this...",
         true},
        {"Label12", "QLabel", "Form1", {272, 168, 63, 13}, "TX1 (Primary)"},
        {"Label13", "QLabel", "Form1", {360, 168, 80, 13}, "TX2 (Secondary)"},
        {"ServoPanel", "QFrame", "Form1", {16, 360, 401, 113}, nullptr},
        {"PriTx", "QFrame", "Form1", {128, 8, 209, 161}, nullptr},
        {"SecTx", "QFrame", "Form1", {360, 8, 209, 161}, nullptr},
        {"GainGroup", "QGroupBox", "Form1", {16, 72, 97, 153}, " Gain Channel ", true},
        {"MixOvrGroup", "QGroupBox", "Form1", {16, 232, 97, 121}, " Mix Override "},
        {"GroupBox3", "QGroupBox", "Form1", {288, 224, 129, 105}, " Mixing "},
        {"GroupBox4", "QGroupBox", "Form1", {16, 8, 97, 57}, " Mode "},
        {"Program", "QPushButton", "Form1", {440, 328, 107, 17}, "Program Device", false, false},
        {"endServoButton", "QPushButton", "Form1", {440, 280, 107, 17}, "Send Servo Data", true},
        {"ReadDeviceButton", "QPushButton", "Form1", {440, 304, 107, 17}, "Read Device"},

        {"GamingRadio", "QRadioButton", "GroupBox4", {8, 16, 65, 17}, "Gaming", false, true, On},
        {"TrainingRadio",
         "QRadioButton",
         "GroupBox4",
         {8, 32, 73, 17},
         "Training",
         false,
         true,
         Off},

        {"AlrnGain", "QRadioButton", "GainGroup", {16, 16, 57, 17}, "Alrn", false, true, Off},
        {"ElevGain", "QRadioButton", "GainGroup", {16, 32, 57, 17}, "Elev", false, true, Off},
        {"ThroGain", "QRadioButton", "GainGroup", {16, 48, 57, 17}, "Thro", false, true, Off},
        {"RuddGain", "QRadioButton", "GainGroup", {16, 64, 57, 17}, "Rudd", false, true, Off},
        {"GearGain", "QRadioButton", "GainGroup", {16, 80, 57, 17}, "Gear", false, true, Off},
        {"Aux1Gain", "QRadioButton", "GainGroup", {16, 96, 57, 17}, "AUX1", false, true, On},
        {"Aux2Gain", "QRadioButton", "GainGroup", {16, 112, 57, 17}, "AUX2", false, true, Off},
        {"GainChanRev", "QCheckBox", "GainGroup", {16, 128, 73, 17}, "Reverse", false, true, Off},

        {"AlrnOvrd", "QCheckBox", "MixOvrGroup", {16, 16, 57, 17}, "Alrn", false, false, Off},
        {"ElevOvrd", "QCheckBox", "MixOvrGroup", {16, 32, 57, 17}, "Elev", false, true, Off},
        {"ThroOvrd", "QCheckBox", "MixOvrGroup", {16, 48, 57, 17}, "Thro", false, true, Off},
        {"RuddOvrd", "QCheckBox", "MixOvrGroup", {16, 64, 57, 17}, "Rudd", false, true, Off},
        {"GearOvrd", "QCheckBox", "MixOvrGroup", {16, 80, 57, 17}, "Gear", false, true, Off},
        {"Aux1Ovrd", "QCheckBox", "MixOvrGroup", {16, 96, 57, 17}, "AUX1", false, true, Off},

        {"TX1MixLable", "QLabel", "GroupBox3", {8, 27, 20, 13}, "50%"},
        {"TX2MixLable", "QLabel", "GroupBox3", {96, 27, 20, 13}, "50%"},
        {"RXGain", "QSlider", "GroupBox3", {8, 40, 113, 9}, nullptr, true},
        {"RXGainLabel", "QLabel", "GroupBox3", {48, 56, 40, 13}, "RX Gain", true},
        {"ExcludeLabel", "QLabel", "GroupBox3", {8, 77, 26, 13}, "100%"},

        {"TX1_Aux1", "QSlider", "PriTx", {8, 8, 150, 9}, nullptr},
        {"Label7", "QLabel", "PriTx", {160, 8, 31, 13}, "AUX 1"},
        {"TX1_Aux2", "QSlider", "PriTx", {8, 24, 150, 9}, nullptr},
        {"Label8", "QLabel", "PriTx", {160, 24, 31, 13}, "AUX 2"},
        {"ltr1Panel", "QFrame", "PriTx", {8, 46, 91, 91}, nullptr},
        {"tr1Panel", "StickPanel", "ltr1Panel", {8, 8, 75, 75}, nullptr},
        {"tr1Image", "ImageBox", "tr1Panel", {-62, -62, 200, 200}, nullptr, false, false},
        {"lae1Panel", "QFrame", "PriTx", {108, 46, 91, 91}, nullptr},
        {"ae1Panel", "StickPanel", "lae1Panel", {8, 8, 75, 75}, nullptr},
        {"ae1Image", "ImageBox", "ae1Panel", {-62, -62, 200, 200}, nullptr, false, false},
        {"TX1_Gear", "QCheckBox", "PriTx", {16, 138, 49, 17}, "Gear", false, true, Off},
        {"SpringTX1", "QCheckBox", "PriTx", {80, 138, 49, 17}, "Center", false, true, On},
        {"TX1_On", "QCheckBox", "PriTx", {160, 138, 41, 17}, "On", false, true, On},

        {"TX2_Aux1", "QSlider", "SecTx", {8, 8, 150, 9}, nullptr},
        {"Label11", "QLabel", "SecTx", {160, 8, 31, 13}, "AUX 1"},
        {"ltr2Panel", "QFrame", "SecTx", {8, 46, 91, 91}, nullptr},
        {"tr2Panel", "StickPanel", "ltr2Panel", {8, 8, 75, 75}, nullptr},
        {"tr2Image", "ImageBox", "tr2Panel", {-62, -62, 200, 200}, nullptr, false, false},
        {"ltaePanel", "QFrame", "SecTx", {108, 46, 91, 91}, nullptr},
        {"ae2Panel", "StickPanel", "ltaePanel", {8, 8, 75, 75}, nullptr},
        {"ae2Image", "ImageBox", "ae2Panel", {-62, -62, 200, 200}, nullptr, false, false},
        {"TX2_Gear", "QCheckBox", "SecTx", {16, 138, 49, 17}, "Gear", false, true, Off},
        {"SpringTX2", "QCheckBox", "SecTx", {80, 138, 57, 17}, "Center", false, true, On},
        {"TX2_On", "QCheckBox", "SecTx", {160, 136, 41, 17}, "On", false, true, On},

        {"Servo3Image", "ImageBox", "ServoPanel", {5, 5, 66, 90}, nullptr},
        {"Servo5Image", "ImageBox", "ServoPanel", {70, 5, 66, 90}, nullptr},
        {"Servo2Image", "ImageBox", "ServoPanel", {135, 5, 66, 90}, nullptr},
        {"Servo1Image", "ImageBox", "ServoPanel", {200, 5, 66, 90}, nullptr},
        {"Servo4Image", "ImageBox", "ServoPanel", {265, 5, 66, 90}, nullptr},
        {"Servo6Image", "ImageBox", "ServoPanel", {330, 5, 66, 90}, nullptr},
        {"Label1", "QLabel", "ServoPanel", {4, 94, 66, 17}, "    Alrn      "},
        {"Label2", "QLabel", "ServoPanel", {70, 94, 66, 17}, "    Elev     "},
        {"Label3", "QLabel", "ServoPanel", {135, 94, 66, 17}, "   Thro      "},
        {"Label4", "QLabel", "ServoPanel", {201, 94, 66, 17}, "   Rudd     "},
        {"Label5", "QLabel", "ServoPanel", {265, 94, 66, 17}, "   Gear    "},
        {"Label6", "QLabel", "ServoPanel", {330, 94, 66, 17}, "   AUX1    "},
    };
    return table;
}

// Reads the caption through whichever base class carries it; QAbstractButton covers push buttons,
// radios and check boxes alike. Other widgets, such as sliders, frames and images, give an empty
// string, which is what the table test expects of a row without a caption.
QString CaptionOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        return box->title();
    }
    return {};
}

TEST(Layout, EveryControlAsTheTablesGiveIt) {
    Built b;
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.name);
        QWidget* w = b.find(c.name);
        // A missing control ends the whole test here, since the lines below use the pointer.
        ASSERT_NE(w, nullptr);
        // This compares the widget's own class name, not what it can be cast to, so a plain QFrame
        // where a StickPanel belongs fails.
        EXPECT_STREQ(w->metaObject()->className(), c.kind);
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget(), b.find(c.parent));
        EXPECT_EQ(w->geometry(), c.geometry);
        if (c.caption != nullptr) {
            EXPECT_EQ(CaptionOf(w), QString::fromLatin1(c.caption));
        } else {
            EXPECT_TRUE(CaptionOf(w).isEmpty());
        }
        EXPECT_EQ(w->isHidden(), c.hidden);
        // The window is never shown in this test, so isVisible would be false for all controls.
        // isVisibleTo asks instead whether the control would appear once its parent does.
        EXPECT_EQ(w->isVisibleTo(w->parentWidget()), !c.hidden);
        // isEnabled is also false when an ancestor is disabled, so disabling a container would
        // show up here on the rows of its children.
        EXPECT_EQ(w->isEnabled(), c.enabled);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        // Push buttons are QAbstractButtons too but are not checkable here, so their rows stay at
        // NA and skip this block.
        if (button != nullptr && button->isCheckable()) {
            ASSERT_NE(c.checked, NA);
            EXPECT_EQ(button->isChecked(), c.checked == On);
        }
    }
    EXPECT_EQ(b.window.windowTitle(), QStringLiteral("Tarnel Control Panel"));
    EXPECT_STREQ(b.ui.StatusBar1->metaObject()->className(), "QStatusBar");
    EXPECT_EQ(b.ui.StatusBar1->parentWidget(), &b.window);
}

// The other direction of the table test: that one finds a row without a control, this one a named
// control without a row.
TEST(Layout, HoldsNoControlBeyondTheTables) {
    Built b;
    std::map<QString, int> known;
    for (const Control& c : Controls()) {
        // The map serves as a set; the value 1 means nothing more than that the name is present.
        known[QString::fromLatin1(c.name)] = 1;
    }
    for (const QWidget* w : b.ui.centralWidget->findChildren<QWidget*>()) {
        // Widgets without a name, or with one starting "qt_", are parts Qt makes for itself inside
        // its controls, and they have no row in the table.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_EQ(known.count(w->objectName()), 1u) << w->objectName().toStdString();
        }
    }
}

struct SliderCase {
    const char* name;
    int min, max, value;
};

// Each slider is expected to start at the middle of its range: 0 between -50 and 50, 75 between 50
// and 100.
TEST(Layout, SlidersHaveTheirRangesAndPositions) {
    Built b;
    const SliderCase cases[] = {
        {"TX1_Aux1", -50, 50, 0},
        {"TX1_Aux2", -50, 50, 0},
        {"TX2_Aux1", -50, 50, 0},
        {"RXGain", 50, 100, 75},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = qobject_cast<QSlider*>(b.find(c.name));
        // The cast gives nullptr both for a missing widget and for one that is not a QSlider, so
        // this one check covers the two.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->minimum(), c.min);
        EXPECT_EQ(s->maximum(), c.max);
        EXPECT_EQ(s->value(), c.value);
        EXPECT_EQ(s->orientation(), Qt::Horizontal);
        EXPECT_EQ(s->tickPosition(), QSlider::NoTicks);
    }
}

// The expected look of one control. An empty background means that nothing is checked about it,
// not that the control must have none.
struct LookCase {
    const char* name;
    bool bold;
    std::optional<QColor> text;       // nullopt: the window text colour
    std::optional<QColor> background; // filled background, when it has one
};

TEST(Layout, FontsAndColoursThatCarryMeaning) {
    Built b;
    // Taken from the running application's palette, so the expectation follows the system's
    // colours instead of assuming black.
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    const QColor red(255, 0, 0), maroon(128, 0, 0), fuchsia(255, 0, 255), green(0, 128, 0),
        blue(0, 0, 255), aqua(0, 255, 255), navy(0, 0, 128), silver(192, 192, 192),
        gray(128, 128, 128), black(0, 0, 0);
    // The background expected behind Label5 is the system's highlight colour, so it is looked up
    // like the window text, while the other backgrounds are fixed values.
    const QColor activeCaption =
        QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const LookCase cases[] = {
        {"ThinkLabel", false, gray, {}},  {"Label12", false, {}, {}},
        {"GainGroup", true, {}, {}},      {"MixOvrGroup", true, {}, {}},
        {"GroupBox3", true, {}, {}},      {"GroupBox4", true, {}, {}},
        {"GamingRadio", true, {}, {}},    {"TrainingRadio", true, {}, {}},
        {"AlrnGain", true, red, {}},      {"ElevGain", true, maroon, {}},
        {"ThroGain", true, fuchsia, {}},  {"RuddGain", true, green, {}},
        {"GearGain", true, blue, {}},     {"Aux1Gain", true, aqua, {}},
        {"Aux2Gain", true, navy, {}},     {"GainChanRev", false, {}, {}},
        {"AlrnOvrd", true, red, {}},      {"ElevOvrd", true, maroon, {}},
        {"ThroOvrd", true, fuchsia, {}},  {"RuddOvrd", true, green, {}},
        {"GearOvrd", true, blue, {}},     {"Aux1Ovrd", true, aqua, {}},
        {"TX1MixLable", false, {}, {}},   {"TX2MixLable", false, {}, {}},
        {"RXGainLabel", false, {}, {}},   {"ExcludeLabel", false, {}, {}},
        {"TX1_Gear", false, {}, {}},      {"SpringTX1", false, {}, {}},
        {"TX1_On", true, green, {}},      {"TX2_Gear", false, {}, {}},
        {"SpringTX2", false, {}, {}},     {"TX2_On", true, green, {}},
        {"Label7", false, {}, {}},        {"Label1", true, black, red},
        {"Label2", true, silver, maroon}, {"Label3", true, black, fuchsia},
        {"Label4", true, black, green},   {"Label5", true, black, activeCaption},
        {"Label6", true, black, aqua},    {"PriTx", false, {}, silver},
        {"SecTx", false, {}, silver},     {"ltr1Panel", false, {}, black},
        {"tr1Panel", false, {}, black},   {"ltaePanel", false, {}, black},
        {"ae2Panel", false, {}, black},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = b.find(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font().bold(), c.bold);
        // foregroundRole names the palette entry the widget draws its text with, which differs
        // between kinds of widget. The Active group is named outright because AlrnOvrd starts
        // disabled, and its current group would give the disabled colour instead of the red in the
        // table.
        EXPECT_EQ(w->palette().color(QPalette::Active, w->foregroundRole()),
                  c.text.value_or(windowText));
        if (c.background) {
            // A child widget paints its palette's Window colour only when this flag is set, so the
            // right colour alone would not prove that it is seen.
            EXPECT_TRUE(w->autoFillBackground());
            EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Window), *c.background);
        }
    }
    // The window font, 11 pixels; the servo captions 13.
    const QFont windowFont = b.ui.centralWidget->font();
    // family() returns the name asked for, not the face the system found for it, so this does not
    // show that the font is present. Layout.SameWindowWhateverFontsAreInstalled compares what is
    // really drawn.
    EXPECT_EQ(windowFont.family(), QStringLiteral("Liberation Sans"));
    // pixelSize is -1 for a font set in points, so this also requires a size in pixels, which does
    // not grow with the screen's dpi.
    EXPECT_EQ(windowFont.pixelSize(), 11);
    EXPECT_FALSE(windowFont.bold());
    for (const QLabel* caption : {b.ui.Label1, b.ui.Label3, b.ui.Label6}) {
        EXPECT_EQ(caption->font().pixelSize(), 13) << caption->objectName().toStdString();
        EXPECT_EQ(caption->font().family(), windowFont.family());
        // The minimum must be at least the 66 by 17 that the table gives these captions, so the
        // larger font cannot leave them with less room.
        EXPECT_GE(caption->minimumWidth(), 66);
        EXPECT_GE(caption->minimumHeight(), 17);
    }
    for (const ImageBox* servo : {b.ui.Servo1Image, b.ui.Servo2Image, b.ui.Servo3Image,
                                  b.ui.Servo4Image, b.ui.Servo5Image, b.ui.Servo6Image}) {
        EXPECT_TRUE(servo->isTransparent()) << servo->objectName().toStdString();
    }
    // The servo pictures let their parent through at the key colour; the diagram must be drawn
    // whole.
    EXPECT_FALSE(b.ui.ConImage->isTransparent());
}

// Every caption must be whole at 96 dpi: text wider than its room would be
// cut off at the control's edge.
TEST(Layout, NoCaptionIsClipped) {
    // This test also runs by name in the child process of
    // Layout.SameWindowWhateverFontsAreInstalled, so renaming it means changing the filter there.
    Built b;
    for (const Control& c : Controls()) {
        if (c.caption == nullptr) {
            continue;
        }
        SCOPED_TRACE(c.name);
        QWidget* w = b.find(c.name);
        const QFontMetrics fm = w->fontMetrics();
        // The advance counts blanks too, so the padding in captions such as that of Label1 must
        // fit in its 66 pixels along with the word.
        const int text = fm.horizontalAdvance(CaptionOf(w));
        // The full width is right for labels, which have no indicator or frame around the text;
        // the branches below take off what other kinds need.
        int room = w->width();
        if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
            QStyleOptionButton opt;
            opt.initFrom(w);
            opt.text = CaptionOf(w);
            const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
            // The style is asked for the part left beside the indicator, since its size varies
            // between styles. A check box 57 pixels wide has less than 57 for its text.
            room = w->style()
                       ->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                              : QStyle::SE_CheckBoxContents,
                                        &opt, w)
                       .width();
        } else if (qobject_cast<QPushButton*>(w) != nullptr) {
            room = w->width() - 2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin);
        } else if (qobject_cast<QGroupBox*>(w) != nullptr) {
            // A group box title gets 16 pixels less than the box: 81 of the 97 in GainGroup, 113
            // of the 129 in GroupBox3.
            room = w->width() - 16;
        }
        EXPECT_LE(text, room);
        EXPECT_LE(fm.height(), w->height());
    }
}

// Radios are exclusive within their container only.
TEST(Layout, CheckingARadioUnchecksItsSiblingsOnly) {
    Built b;
    // GainGroup starts hidden, and its radios have to be on screen to be clicked as a user would.
    b.ui.GainGroup->show();
    b.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    const std::vector<QRadioButton*> mode = {b.ui.GamingRadio, b.ui.TrainingRadio};
    const std::vector<QRadioButton*> gain = {b.ui.AlrnGain, b.ui.ElevGain, b.ui.ThroGain,
                                             b.ui.RuddGain, b.ui.GearGain, b.ui.Aux1Gain,
                                             b.ui.Aux2Gain};
    // Returns the checked radio when there is exactly one, otherwise nullptr. Two radios checked
    // at once therefore fail the comparison below just as none would.
    auto checkedIn = [](const std::vector<QRadioButton*>& group) {
        QRadioButton* found = nullptr;
        int count = 0;
        for (QRadioButton* r : group) {
            if (r->isChecked()) {
                found = r;
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    };
    // Clicks each radio of one group and checks that it becomes the sole choice there, while the
    // other group's choice and the Reverse box stay as they were.
    auto clickIn = [&](const std::vector<QRadioButton*>& group,
                       const std::vector<QRadioButton*>& other) {
        for (QRadioButton* r : group) {
            SCOPED_TRACE(r->objectName().toStdString());
            QRadioButton* otherBefore = checkedIn(other);
            // GainChanRev sits in the same container as the gain radios, but as a check box it
            // must take no part in their exclusivity.
            const bool reverseBefore = b.ui.GainChanRev->isChecked();
            // The click lands near the left edge at half height, (6, 8) in a row 17 pixels high,
            // where the indicator is, so it does not depend on how long the caption is.
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
            EXPECT_EQ(checkedIn(group), r);
            EXPECT_EQ(checkedIn(other), otherBefore);
            EXPECT_EQ(b.ui.GainChanRev->isChecked(), reverseBefore);
        }
    };
    // This pass ends with Aux2Gain checked, which the last line of the test relies on.
    clickIn(gain, mode);
    clickIn(mode, gain);
    // Back to the first of each: the earlier choice is released again.
    clickIn({b.ui.AlrnGain}, mode);
    // The call above was given a group of one, so it could not notice a second checked radio. This
    // looks at the earlier choice itself.
    EXPECT_FALSE(b.ui.Aux2Gain->isChecked());
}

// Later controls of a container lie above earlier ones where they overlap:
// ConImage beneath GroupBox3, the buttons and the labels; the labels beneath
// the transmitter panels' bottom edge.
TEST(Layout, LaterControlsLieAboveEarlierOnes) {
    Built b;
    for (const Control& c : Controls()) {
        if (c.hidden) {
            // childAt passes over hidden widgets, so GainGroup, ThinkLabel and endServoButton must
            // be shown before they can be hit.
            b.find(c.name)->show();
        }
    }
    b.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    std::vector<const Control*> top;
    for (const Control& c : Controls()) {
        // Only controls with the same parent are compared: their geometries share one coordinate
        // system, and stacking order is defined among siblings.
        if (QString::fromLatin1(c.parent) == QLatin1String("Form1")) {
            top.push_back(&c);
        }
    }
    int overlaps = 0;
    for (size_t i = 0; i < top.size(); ++i) {
        for (size_t j = i + 1; j < top.size(); ++j) {
            // Overlaps may be one row thin. PriTx starts at y 8 and is 161 high, so its last row
            // is 168, where Label12 begins: the shared part is 63 by 1. For ConImage and GroupBox3
            // it is the whole group box, with its centre at (352, 276).
            const QRect both = top[i]->geometry & top[j]->geometry;
            if (both.isEmpty()) {
                continue;
            }
            ++overlaps;
            SCOPED_TRACE(std::string(top[i]->name) + " under " + top[j]->name);
            QWidget* hit = b.ui.centralWidget->childAt(both.center());
            ASSERT_NE(hit, nullptr);
            QWidget* upper = b.find(top[j]->name);
            // childAt returns the innermost widget at the point, which may be a control inside the
            // upper one, so a descendant counts as well.
            EXPECT_TRUE(hit == upper || upper->isAncestorOf(hit))
                << hit->objectName().toStdString();
        }
    }
    // ConImage with GroupBox3, three buttons, ThinkLabel, Label12, Label13;
    // Label12 and Label13 with the transmitter panels.
    EXPECT_GE(overlaps, 9);
}

// Lists the names of the widgets that accept Tab, in the order of Qt's focus chain. The chain is a
// ring through all widgets of the window, so the walk ends when it comes back to the window
// itself.
std::vector<QString> TabChain(QWidget* window) {
    std::vector<QString> chain;
    QWidget* w = window->nextInFocusChain();
    while (w != window) {
        // The chain also holds widgets that never take focus, such as labels, which the policy bit
        // leaves out. Hidden and disabled widgets are kept, since neither state changes the
        // policy.
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && window->isAncestorOf(w)) {
            chain.push_back(w->objectName());
        }
        w = w->nextInFocusChain();
    }
    return chain;
}

// Top level: ServoPanel, PriTx, SecTx, GainGroup, MixOvrGroup, GroupBox3,
// GroupBox4, then the buttons; inside the transmitters their own order.
TEST(Layout, KeyboardOrder) {
    Built b;
    // Program is disabled, and RXGain, endServoButton and the GainGroup controls are hidden at the
    // start, yet they hold their places for when they become usable. TX1_On comes before the
    // sliders though it is created after them, so the order of creation is not enough.
    const std::vector<QString> expected = {
        "tr1Panel",    "ae1Panel",       "TX1_On",           "SpringTX1",   "TX1_Aux2",
        "TX1_Aux1",    "TX1_Gear",       "tr2Panel",         "ae2Panel",    "TX2_On",
        "SpringTX2",   "TX2_Aux1",       "TX2_Gear",         "AlrnGain",    "ElevGain",
        "ThroGain",    "RuddGain",       "GearGain",         "Aux1Gain",    "Aux2Gain",
        "GainChanRev", "AlrnOvrd",       "ElevOvrd",         "ThroOvrd",    "RuddOvrd",
        "GearOvrd",    "Aux1Ovrd",       "RXGain",           "GamingRadio", "TrainingRadio",
        "Program",     "endServoButton", "ReadDeviceButton",
    };
    EXPECT_EQ(TabChain(&b.window), expected);
}

// Presses the real key, where KeyboardOrder only reads the chain. The walk starts at TX1_On and
// goes on past TX1_Gear to show that focus passes into the second transmitter.
TEST(Layout, TabKeyWalksTheTransmitterInItsOrder) {
    Built b;
    b.window.show();
    // Exposed is not enough here: QApplication::focusWidget reports a widget only while its window
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.window));
    b.ui.TX1_On->setFocus(Qt::TabFocusReason);
    const QWidget* expected[] = {b.ui.SpringTX1, b.ui.TX1_Aux2, b.ui.TX1_Aux1, b.ui.TX1_Gear,
                                 b.ui.tr2Panel,  b.ui.ae2Panel, b.ui.TX2_On};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A wrong stop ends the test, because each key press starts from wherever the focus is
        // now.
        ASSERT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST(Window, PlaceClientAreaAndDockedStatusBar) {
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // size() leaves out the window frame, while the position below includes it. The height is
    // shared out in full: 477 for the central widget and 19 for the status bar make 496.
    EXPECT_EQ(form.size(), QSize(607, 496));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(9, 9));
    EXPECT_EQ(form.ui()->centralWidget->geometry(), QRect(0, 0, 607, 477));
    EXPECT_EQ(form.ui()->StatusBar1->geometry(), QRect(0, 477, 607, 19));
    EXPECT_EQ(form.statusLabel()->parentWidget(), form.ui()->StatusBar1);
}

TEST(Window, ResizingMovesNothingButTheStatusBar) {
    NoDeviceForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Places are recorded once the window is exposed, so that anything showing the form does to
    // them is already done.
    std::map<QString, QRect> before;
    for (const Control& c : Controls()) {
        before[QString::fromLatin1(c.name)] =
            form.findChild<QWidget*>(QString::fromLatin1(c.name))->geometry();
    }
    // One size larger, one smaller, then the starting one. At 400 high, ServoPanel, which reaches
    // down to y 472, must be cut off and not moved.
    for (const QSize size : {QSize(800, 600), QSize(500, 400), QSize(607, 496)}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        // Lets the pending resize and layout events run before any geometry is read.
        QCoreApplication::processEvents();
        ASSERT_EQ(form.size(), size);
        // The bar keeps its height of 19 at the bottom edge and takes the full width: at 800 by
        // 600 it lies at y 581.
        EXPECT_EQ(form.ui()->StatusBar1->geometry(),
                  QRect(0, size.height() - 19, size.width(), 19));
        for (const auto& [name, rect] : before) {
            EXPECT_EQ(form.findChild<QWidget*>(name)->geometry(), rect) << name.toStdString();
        }
    }
}

// The whole window as it first shows itself, the timer stopped.
QImage GrabWindow() {
    ResetRecords();
    // Declared outside the block so that the picture outlives the form it is taken from.
    QImage shot;
    {
        NoDeviceForm form;
        // The global points at a local object, so it is set back to nullptr below once the form
        // has been destroyed.
        Form1 = &form;
        // Stopped before the window is shown, so that no tick can change the picture. Two
        // processes must get the same one.
        form.Timer1()->stop();
        form.show();
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns an image. A window that fails to appear is reported, and the grab still goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    Form1 = nullptr;
    ResetRecords();
    return shot;
}

// Run in a child process whose font configuration sees only DejaVu (started
// by Layout.SameWindowWhateverFontsAreInstalled); skipped on its own
// otherwise. Saves the window's picture where the parent says.
TEST(LayoutFontChild, OnlyDejaVuAndTheBuiltInFaces) {
    const QString image = qEnvironmentVariable("TARNEL_TEST_WINDOW_IMAGE");
    if (image.isEmpty()) {
        GTEST_SKIP() << "runs with a font configuration of DejaVu alone, started by "
                        "Layout.SameWindowWhateverFontsAreInstalled";
    }
    ExpectOtherFontsInForce(QFontDatabase::families());
    // The format follows from the file name the parent passes, which ends in .png. That is
    // lossless, as the comparison pixel for pixel needs.
    ASSERT_TRUE(GrabWindow().save(image));
}

// The font the layout is measured in comes with the program: on a machine
// whose only fonts are DejaVu every caption still fits, and the window is
// drawn pixel for pixel as under this machine's own fonts.
TEST(Layout, SameWindowWhateverFontsAreInstalled) {
    // The directory is deleted along with this object, so it has to last until the child's picture
    // has been read back.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString image = scratch.filePath(QStringLiteral("window.png"));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("TARNEL_TEST_WINDOW_IMAGE"), image);
    // A fatal failure inside a helper returns only from that helper; the macro makes it end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(UseOtherFonts(scratch.path(), extra));
    // The colon separates two patterns, and together they select two tests: the caption check, and
    // the one that saves the window's picture.
    ExpectChildPasses(QStringLiteral("Layout.NoCaptionIsClipped:LayoutFontChild.*"), extra, 2);

    const QImage here = GrabWindow();
    // A picture that cannot be read becomes a null image of size 0 by 0, which the size check
    // below catches before any pixel is touched.
    const QImage there = QImage(image).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(there.size(), here.size());
    // Differences are counted instead of stopping at the first, so a failure tells a stray pixel
    // from a window drawn in another font.
    int differing = 0;
    for (int y = 0; y < here.height(); ++y) {
        for (int x = 0; x < here.width(); ++x) {
            differing += here.pixel(x, y) != there.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ under DejaVu alone";
}

} // namespace
