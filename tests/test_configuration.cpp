// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration controls driven like a user and like a loaded record:
// what they write into FlashConfig and which states they show.
#include "support/InteractionFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {

using Bytes = TFlashConfig::Bytes;

// In UI order: Alrn, Elev, Thro, Rudd, Gear, AUX1, AUX2.
constexpr std::array<const char*, 7> GainRadioNames{"AlrnGain", "ElevGain", "ThroGain", "RuddGain",
                                                    "GearGain", "Aux1Gain", "Aux2Gain"};
// There are six names here but seven gain radios: the last UI position has no override box, so
// loops over the boxes stop at 6 and choosing gain radio 6 disables nothing.
constexpr std::array<const char*, 6> OverrideBoxNames{"AlrnOvrd", "ElevOvrd", "ThroOvrd",
                                                      "RuddOvrd", "GearOvrd", "Aux1Ovrd"};
// Turns a UI position into the channel number that FlashConfig stores. The first three differ:
// ElevGain at position 1 is channel 2, so its override bit is 1 << 2 = 0x04, and ThroOvrd at
// position 2 is channel 0 with bit 0x01.
constexpr std::array<int, 7> ChannelOfUi{1, 2, 0, 3, 4, 5, 6};

// A GainDir no handler writes: any Redraw turns it into 0x01 or 0xFF, so it
// shows whether a handler ran.
constexpr std::int8_t UntouchedGainDir = 0x33;

// Looks the controls up by name, so a test can compare what the panel shows with what FlashConfig
// holds. The helpers count in UI order; ChannelOfUi is needed wherever a position meets a stored
// channel number or mask bit.
class Configuration : public InteractionFixture {
protected:
    // The position must be 0 to 6, and 0 to 5 for overrideBox, since the arrays are indexed
    // unchecked.
    QRadioButton* gainRadio(int ui) { return control<QRadioButton>(GainRadioNames[ui]); }
    QCheckBox* overrideBox(int ui) { return control<QCheckBox>(OverrideBoxNames[ui]); }

    // An ASSERT that fails here returns from this helper only: the calling test is marked as
    // failed but goes on with its next line.
    void enterTraining() {
        click(ui().TrainingRadio);
        ASSERT_TRUE(ui().TrainingRadio->isChecked());
        ASSERT_TRUE(ui().GainGroup->isVisible());
    }

    // Bitmask of the checked override boxes, by ChannelIndex.
    std::uint8_t checkedBoxes() {
        std::uint8_t mask = 0;
        for (int i = 0; i < 6; ++i) {
            if (overrideBox(i)->isChecked()) {
                // The bit comes from the channel, not from the loop index: boxes 2 and 5 checked
                // give 1 << 0 and 1 << 5, together 0x21.
                mask = static_cast<std::uint8_t>(mask | (1u << ChannelOfUi[i]));
            }
        }
        return mask;
    }
    // Gives the UI position of the checked radio, or -1 for none. The check runs before `found` is
    // overwritten, so a second checked radio fails the test and its position is the one returned.
    int checkedGainRadio() {
        int found = -1;
        for (int i = 0; i < 7; ++i) {
            if (gainRadio(i)->isChecked()) {
                EXPECT_EQ(found, -1) << "two gain radios checked";
                found = i;
            }
        }
        return found;
    }
    // A result of -1 means that all six boxes are enabled, as the tests expect in Gaming mode. In
    // Training mode the box of the gain channel should be the one disabled.
    int disabledBox() {
        int found = -1;
        for (int i = 0; i < 6; ++i) {
            if (!overrideBox(i)->isEnabled()) {
                EXPECT_EQ(found, -1) << "two override boxes disabled";
                found = i;
            }
        }
        return found;
    }
};

TEST_F(Configuration, StartUpShowsTheInitialRecordAndKeepsIt) {
    EXPECT_TRUE(ui().GamingRadio->isChecked());
    EXPECT_FALSE(ui().TrainingRadio->isChecked());
    // Position 5 is Aux1Gain, which is also channel 5, the low bits of the initial mode byte 0x85.
    EXPECT_EQ(checkedGainRadio(), 5);
    EXPECT_FALSE(ui().GainChanRev->isChecked());
    EXPECT_EQ(checkedBoxes(), 0);
    // The first Redraw ran in Gaming mode and enabled the layout's disabled box.
    EXPECT_EQ(disabledBox(), -1);
    EXPECT_EQ(ui().RXGain->value(), 80);
    // The controls of the start mode show, as after a click on GamingRadio.
    EXPECT_FALSE(ui().GainGroup->isVisible());
    EXPECT_TRUE(ui().RXGain->isVisible());
    EXPECT_TRUE(ui().RXGainLabel->isVisible());
    // Redraw writes GainDir too, but with Reverse unchecked that is 0x01, which the initial record
    // already holds, so starting up leaves all eight bytes as they were.
    EXPECT_EQ(flash(), InitialFlashConfigBytes);
}

// The window shows the controls of the mode it starts in, whichever that is:
// the record at start decides, and no click is needed first.
TEST(ConfigurationStart, ShowsTheControlsOfTheStartMode) {
    // Bit 7 of the first byte picks the mode: the initial 0x85 has it set and starts in Gaming,
    // while 0x02 has it clear and starts in Training with channel 2.
    const struct {
        const char* name;
        Bytes record;
        bool gaming;
    } cases[] = {{"gaming", InitialFlashConfigBytes, true},
                 {"training", {0x02, 0x01, 0x50, 0x00, 0x29, 0xE7, 0xD7, 0x18}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRecords();
        // The record must be in place before the window is built, because the window takes its
        // start mode from it.
        FlashConfig.setBytes(c.record);
        NoDeviceForm window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const Ui::TForm1& u = *window.ui();
        ASSERT_EQ(u.GamingRadio->isChecked(), c.gaming);
        EXPECT_EQ(u.RXGain->isVisible(), c.gaming);
        EXPECT_EQ(u.RXGainLabel->isVisible(), c.gaming);
        EXPECT_EQ(u.GainGroup->isVisible(), !c.gaming);
    }
    // This test runs without the fixture, so it resets the shared records itself; otherwise the
    // training record would stay in FlashConfig for whatever runs next in this process.
    ResetRecords();
}

TEST_F(Configuration, ModeRadiosSwitchGroupsAndMode) {
    enterTraining();
    EXPECT_EQ(FlashConfig.ModeGainChan, 5);
    EXPECT_FALSE(ui().RXGain->isVisible());
    EXPECT_FALSE(ui().RXGainLabel->isVisible());

    click(ui().GamingRadio);
    // Gaming leaves a bare 0x80, not 0x85: the channel is gone from the record and lives on in the
    // checked gain radio, from which a return to Training takes it again.
    EXPECT_EQ(FlashConfig.ModeGainChan, 0x80);
    EXPECT_FALSE(ui().GainGroup->isVisible());
    EXPECT_TRUE(ui().RXGain->isVisible());
    EXPECT_TRUE(ui().RXGainLabel->isVisible());
    EXPECT_EQ(disabledBox(), -1);
}

// Every gain radio in Training mode; then Gaming and back.
TEST_F(Configuration, GainRadioSetsChannelAndDisablesItsBox) {
    enterTraining();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(GainRadioNames[i]);
        click(gainRadio(i));
        ASSERT_TRUE(gainRadio(i)->isChecked());
        EXPECT_EQ(FlashConfig.ModeGainChan, ChannelOfUi[i]);
        EXPECT_EQ(disabledBox(), i < 6 ? i : -1);

        click(ui().GamingRadio);
        EXPECT_EQ(FlashConfig.ModeGainChan, 0x80);
        EXPECT_EQ(disabledBox(), -1);
        click(ui().TrainingRadio);
        // For ElevGain the mode byte goes 2, 0x80 and 2 again over this round trip.
        EXPECT_EQ(FlashConfig.ModeGainChan, ChannelOfUi[i]);
        EXPECT_EQ(disabledBox(), i < 6 ? i : -1);
    }
}

TEST_F(Configuration, OverrideBoxesSetTheirChannelBitOnly) {
    // No box stands for bits 6 and 7, so they show whether a handler changes its own bit or
    // rebuilds the mask from the boxes. AlrnOvrd must give 0xC2 and then 0xC0 again.
    FlashConfig.OverrideMask = 0xC0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(OverrideBoxNames[i]);
        const auto bit = static_cast<std::uint8_t>(1u << ChannelOfUi[i]);
        click(overrideBox(i));
        EXPECT_EQ(FlashConfig.OverrideMask, 0xC0 | bit);
        click(overrideBox(i));
        EXPECT_EQ(FlashConfig.OverrideMask, 0xC0);
    }
}

TEST_F(Configuration, DisabledBoxKeepsItsStateAndItsBit) {
    // The box has to be checked while the panel is still in Gaming mode, where it is enabled; once
    // Elev is the gain channel, a click no longer changes it.
    click(ui().ElevOvrd);
    enterTraining();
    click(ui().ElevGain);
    EXPECT_FALSE(ui().ElevOvrd->isEnabled());
    EXPECT_TRUE(ui().ElevOvrd->isChecked());
    EXPECT_EQ(FlashConfig.OverrideMask, 0x04);
    // Code can still uncheck it, and its handler clears the bit.
    ui().ElevOvrd->setChecked(false);
    EXPECT_EQ(FlashConfig.OverrideMask, 0x00);
}

TEST_F(Configuration, ReverseWritesGainDir) {
    enterTraining();
    click(ui().GainChanRev);
    // GainDir is a signed byte: Reverse stores -1, which reads as 0xFF in the raw bytes.
    EXPECT_EQ(flash()[1], 0xFF);
    click(ui().GainChanRev);
    EXPECT_EQ(flash()[1], 0x01);
}

TEST_F(Configuration, RxGainKeysStoreThePositionWithoutRedraw) {
    enterTraining();
    click(ui().GamingRadio);
    ASSERT_TRUE(ui().RXGain->isVisible());
    // Set after the mode clicks, since their handlers would overwrite it. If it is still there at
    // the end, none of the four keys led to a Redraw.
    FlashConfig.GainDir = UntouchedGainDir;
    // Right adds a single step of 1 to the 80, End and Home go to the limits 100 and 50, and
    // PageUp adds a page step of 10 to that 50.
    QTest::keyClick(ui().RXGain, Qt::Key_Right);
    EXPECT_EQ(FlashConfig.RxGainPct, 81);
    QTest::keyClick(ui().RXGain, Qt::Key_End);
    EXPECT_EQ(FlashConfig.RxGainPct, 100);
    QTest::keyClick(ui().RXGain, Qt::Key_Home);
    EXPECT_EQ(FlashConfig.RxGainPct, 50);
    QTest::keyClick(ui().RXGain, Qt::Key_PageUp);
    EXPECT_EQ(FlashConfig.RxGainPct, 60);
    EXPECT_EQ(FlashConfig.GainDir, UntouchedGainDir);
}

// The handlers run when a control really changes, by code as by the user,
// and never for enabled or visibility changes.
TEST_F(Configuration, HandlersRunOnlyOnRealChanges) {
    FlashConfig.GainDir = UntouchedGainDir;
    click(ui().GamingRadio); // already checked
    ui().GamingRadio->setChecked(true);
    ui().Aux1Gain->setChecked(true); // already checked
    ui().AlrnOvrd->setChecked(false);
    ui().GainChanRev->setChecked(false);
    for (QWidget* w :
         std::vector<QWidget*>{ui().GamingRadio, ui().TrainingRadio, ui().AlrnGain, ui().AlrnOvrd,
                               ui().GainChanRev, ui().RXGain, ui().GainGroup, ui().MixOvrGroup}) {
        // Each pair of calls ends where it began, so the checks after the loop still see the panel
        // in its start state.
        w->setEnabled(false);
        w->setEnabled(true);
        w->setVisible(!w->isVisible());
        w->setVisible(!w->isVisible());
    }
    EXPECT_EQ(FlashConfig.GainDir, UntouchedGainDir);
    // This is still the mode byte of the start; a real switch from Training to Gaming would have
    // left 0x80.
    EXPECT_EQ(FlashConfig.ModeGainChan, 0x85);

    ui().AlrnOvrd->setChecked(true);
    EXPECT_EQ(FlashConfig.GainDir, 1) << "checking a box by code runs Redraw";
    EXPECT_EQ(FlashConfig.OverrideMask, 0x02);

    // The marker has to be put back, because the Redraw just checked has replaced it with 1.
    FlashConfig.GainDir = UntouchedGainDir;
    ui().ElevGain->setChecked(true);
    EXPECT_EQ(FlashConfig.GainDir, 1) << "checking a radio by code runs Redraw";
    EXPECT_FALSE(ui().Aux1Gain->isChecked());

    ui().TrainingRadio->setChecked(true);
    // Channel 2 belongs to ElevGain, which was checked above while the panel was still in Gaming
    // mode.
    EXPECT_EQ(FlashConfig.ModeGainChan, 2) << "checking a mode radio by code runs its handler";
    EXPECT_TRUE(ui().GainGroup->isVisible());
}

TEST_F(Configuration, SliderClampsAndReportsOnlyRealMoves) {
    ui().RXGain->setValue(20);
    EXPECT_EQ(ui().RXGain->value(), 50);
    EXPECT_EQ(FlashConfig.RxGainPct, 50);
    // The slider cannot store 7, so this value shows whether its handler ran. With the slider at
    // 50, setValue(20) clamps to 50 and is no move; 500 clamps to 100, which is one.
    FlashConfig.RxGainPct = 7;
    ui().RXGain->setValue(20);
    ui().RXGain->setValue(50);
    EXPECT_EQ(FlashConfig.RxGainPct, 7);
    ui().RXGain->setValue(500);
    EXPECT_EQ(FlashConfig.RxGainPct, 100);
}

// Loading a record. Prep puts the panel in the state before the load.
enum class Prep { Gaming, Training, TrainingElev, TrainingReversed, SliderAt50, SliderAt75 };

// A record loaded after `prep`: what the configuration controls show then
// (by default what they show at start) and what FlashConfig holds.
struct LoadCase {
    // The GoogleTest name is made from this, so it must stay unique even after TestNameOf has
    // replaced characters.
    const char* name;
    Prep prep;
    Bytes load;
    bool training = false;
    int gainRadio = 5; // UI position
    bool reversed = false;
    std::uint8_t boxes = 0x00; // checked boxes by ChannelIndex bit
    int disabledBox = -1;      // UI position, -1 none
    int rxGain = 80;
    // Stated apart from `load`, since handlers that run during the load can write over loaded
    // bytes.
    Bytes expect;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// Bytes 4 to 7 of most records below. The cases that load these values expect them back unchanged,
// whichever handlers run.
constexpr std::uint8_t L0 = 0x29, L1 = 0xE7, H0 = 0xD7, H1 = 0x18;

// A loaded byte survives unless a control really changes and its handler writes over it. GainDir
// 0x80 checks an unchecked Reverse, so 0xFF is stored; with Reverse already checked, 0x80 stays.
// RxGainPct 20 clamps to 50: from 75 the slider moves and stores 50, from 50 it does not move and
// 20 stays. As a signed byte 150 is -106, which clamps to 50 too. Channel 7 has no radio, so the
// checked one stays; coming from Gaming, the switch to Training stores that radio's channel and
// 0x07 becomes 0x05.
const std::vector<LoadCase> LoadCases{
    {.name = "readback reply from Gaming",
     .prep = Prep::Gaming,
     .load = {0x05, 0xFF, 0x46, 0x02, L0, L1, H0, H1},
     .training = true,
     .reversed = true,
     .boxes = 0x02,
     .disabledBox = 5,
     .rxGain = 70,
     .expect = {0x05, 0xFF, 0x46, 0x02, L0, L1, H0, H1}},
    {.name = "initial record again",
     .prep = Prep::Gaming,
     .load = InitialFlashConfigBytes,

     .expect = InitialFlashConfigBytes},
    {.name = "Gaming record in Training mode",
     .prep = Prep::Training,
     .load = {0x82, 0x01, 0x5A, 0x00, L0, L1, H0, H1},
     .gainRadio = 1,
     .rxGain = 90,
     .expect = {0x80, 0x01, 0x5A, 0x00, L0, L1, H0, H1}},
    {.name = "Gaming record in Gaming mode",
     .prep = Prep::Gaming,
     .load = {0x82, 0x01, 0x5A, 0x00, L0, L1, H0, H1},
     .gainRadio = 1,
     .rxGain = 90,
     .expect = {0x82, 0x01, 0x5A, 0x00, L0, L1, H0, H1}},
    {.name = "other gain channel, reverse and boxes in Training",
     .prep = Prep::Training,
     .load = {0x03, 0xFF, 0x50, 0x21, 0x00, 0xF0, 0x00, 0x10},
     .training = true,
     .gainRadio = 3,
     .reversed = true,
     .boxes = 0x21,
     .disabledBox = 3,
     .expect = {0x03, 0xFF, 0x50, 0x21, 0x00, 0xF0, 0x00, 0x10}},
    {.name = "every box, unused bits kept",
     .prep = Prep::Gaming,
     .load = {0xFD, 0x01, 0x50, 0xFF, L0, L1, H0, H1},
     .boxes = 0x3F,
     .expect = {0xFD, 0x01, 0x50, 0xFF, L0, L1, H0, H1}},
    {.name = "GainDir 0x80 checks Reverse",
     .prep = Prep::Gaming,
     .load = {0x85, 0x80, 0x50, 0x00, L0, L1, H0, H1},
     .reversed = true,
     .expect = {0x85, 0xFF, 0x50, 0x00, L0, L1, H0, H1}},
    {.name = "GainDir 0x7F leaves Reverse unchecked",
     .prep = Prep::Gaming,
     .load = {0x85, 0x7F, 0x50, 0x00, L0, L1, H0, H1},

     .expect = {0x85, 0x7F, 0x50, 0x00, L0, L1, H0, H1}},
    {.name = "GainDir 0x80 with Reverse already checked",
     .prep = Prep::TrainingReversed,
     .load = {0x05, 0x80, 0x50, 0x00, L0, L1, H0, H1},
     .training = true,
     .reversed = true,
     .disabledBox = 5,
     .expect = {0x05, 0x80, 0x50, 0x00, L0, L1, H0, H1}},
    {.name = "RxGainPct 20 from 75",
     .prep = Prep::SliderAt75,
     .load = {0x85, 0x01, 20, 0x00, L0, L1, H0, H1},
     .rxGain = 50,
     .expect = {0x85, 0x01, 50, 0x00, L0, L1, H0, H1}},
    {.name = "RxGainPct 150 is negative",
     .prep = Prep::Gaming,
     .load = {0x85, 0x01, 150, 0x00, L0, L1, H0, H1},
     .rxGain = 50,
     .expect = {0x85, 0x01, 50, 0x00, L0, L1, H0, H1}},
    {.name = "RxGainPct 127 clamps to 100",
     .prep = Prep::Gaming,
     .load = {0x85, 0x01, 127, 0x00, L0, L1, H0, H1},
     .rxGain = 100,
     .expect = {0x85, 0x01, 100, 0x00, L0, L1, H0, H1}},
    {.name = "RxGainPct 20 survives with slider at 50",
     .prep = Prep::SliderAt50,
     .load = {0x85, 0x01, 20, 0x00, L0, L1, H0, H1},
     .rxGain = 50,
     .expect = {0x85, 0x01, 20, 0x00, L0, L1, H0, H1}},
    // Loaded bits 3 to 6 of the mode byte survive a Redraw during the load.
    {.name = "Training record with unused mode bits in Training",
     .prep = Prep::Training,
     .load = {0x0B, 0x01, 0x50, 0x00, L0, L1, H0, H1},
     .training = true,
     .gainRadio = 3,
     .disabledBox = 3,
     .expect = {0x0B, 0x01, 0x50, 0x00, L0, L1, H0, H1}},
    {.name = "gain channel 7 with a box in Training",
     .prep = Prep::Training,
     .load = {0x07, 0x01, 0x50, 0x02, L0, L1, H0, H1},
     .training = true,
     .boxes = 0x02,
     .disabledBox = 5,
     .expect = {0x07, 0x01, 0x50, 0x02, L0, L1, H0, H1}},
    {.name = "gain channel 7 keeps the radios, Training",
     .prep = Prep::TrainingElev,
     .load = {0x07, 0x01, 0x50, 0x00, L0, L1, H0, H1},
     .training = true,
     .gainRadio = 1,
     .disabledBox = 1,
     .expect = {0x07, 0x01, 0x50, 0x00, L0, L1, H0, H1}},
    {.name = "gain channel 7 from Gaming",
     .prep = Prep::Gaming,
     .load = {0x07, 0x01, 0x50, 0x00, L0, L1, H0, H1},
     .training = true,
     .disabledBox = 5,
     .expect = {0x05, 0x01, 0x50, 0x00, L0, L1, H0, H1}},
};

// The case's name as a test name: letters and digits, the rest as '_'.
std::string TestNameOf(const char* name) {
    std::string out(name);
    for (char& ch : out) {
        // The cast is needed because isalnum is undefined for negative values other than EOF, and
        // plain char may be signed. "GainDir 0x80 checks Reverse" becomes
        // "GainDir_0x80_checks_Reverse".
        ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
    }
    return out;
}

// Configuration already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ConfigurationLoad : public Configuration, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ConfigurationLoad, LoadingRecordsSetsControlsAndRecord) {
    const LoadCase& c = GetParam();
    // These steps run handlers that write into FlashConfig, so they must come before setBytes,
    // which puts the case's record in place.
    switch (c.prep) {
    case Prep::Gaming:
        break;
    case Prep::Training:
        enterTraining();
        break;
    case Prep::TrainingElev:
        enterTraining();
        click(ui().ElevGain);
        break;
    case Prep::TrainingReversed:
        enterTraining();
        click(ui().GainChanRev);
        break;
    case Prep::SliderAt50:
        ui().RXGain->setValue(50);
        break;
    case Prep::SliderAt75:
        ui().RXGain->setValue(75);
        break;
    }
    FlashConfig.setBytes(c.load);
    // This call brings the controls in line with the record, and handlers that run on the way may
    // change the record again. That is why it is compared only afterwards.
    form().SetConfigToFlashConfig();

    EXPECT_EQ(ui().TrainingRadio->isChecked(), c.training);
    EXPECT_EQ(ui().GamingRadio->isChecked(), !c.training);
    EXPECT_EQ(checkedGainRadio(), c.gainRadio);
    EXPECT_EQ(ui().GainChanRev->isChecked(), c.reversed);
    EXPECT_EQ(checkedBoxes(), c.boxes);
    EXPECT_EQ(disabledBox(), c.disabledBox);
    EXPECT_EQ(ui().RXGain->value(), c.rxGain);
    EXPECT_EQ(flash(), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Records, ConfigurationLoad, ::testing::ValuesIn(LoadCases),
                         [](const auto& caseInfo) { return TestNameOf(caseInfo.param.name); });

TEST_F(Configuration, GamingLabelsShowTheSliderNotTheLoadedByte) {
    // With the slider already at its lower limit, loading 20 moves nothing, so slider and record
    // disagree and the labels reveal which of the two they use.
    ui().RXGain->setValue(50);
    FlashConfig.setBytes(TFlashConfig::Bytes{0x85, 0x01, 20, 0x00, L0, L1, H0, H1});
    form().SetConfigToFlashConfig();
    ASSERT_EQ(FlashConfig.RxGainPct, 20);
    form().ShowMixPercentage();
    EXPECT_EQ(ui().TX1MixLable->text(), QStringLiteral("50%"));
    EXPECT_EQ(ui().TX2MixLable->text(), QStringLiteral("50%"));
}

TEST_F(Configuration, LoadingSwitchesModeGroups) {
    FlashConfig.setBytes(Bytes{0x02, 0x01, 0x50, 0x00, L0, L1, H0, H1});
    form().SetConfigToFlashConfig();
    EXPECT_TRUE(ui().GainGroup->isVisible());
    EXPECT_FALSE(ui().RXGain->isVisible());
    EXPECT_FALSE(ui().RXGainLabel->isVisible());

    FlashConfig.setBytes(InitialFlashConfigBytes);
    form().SetConfigToFlashConfig();
    EXPECT_FALSE(ui().GainGroup->isVisible());
    EXPECT_TRUE(ui().RXGain->isVisible());
    EXPECT_TRUE(ui().RXGainLabel->isVisible());
}

TEST_F(Configuration, LoadedGainDirIsNormalisedByTheNextRedraw) {
    for (const auto& [loaded, normal] :
         std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0x7F, 0x01}, {0x00, 0x01}}) {
        // Apart from GainDir the record matches what the controls show, so no handler runs and the
        // loaded value stays until the click on RuddOvrd. Reverse is unchecked, so that Redraw
        // writes 0x01.
        FlashConfig.setBytes(Bytes{0x85, loaded, 0x50, 0x00, L0, L1, H0, H1});
        form().SetConfigToFlashConfig();
        ASSERT_EQ(flash()[1], loaded);
        click(ui().RuddOvrd);
        EXPECT_EQ(flash()[1], normal);
        // Unchecks the box for the next round. Left checked, it would be changed by the loaded
        // mask 0x00, and its Redraw would normalise GainDir before the ASSERT looks at it.
        click(ui().RuddOvrd);
    }
    enterTraining();
    // Reverse must be checked before 0x80 is loaded; otherwise the load itself checks it and the
    // Redraw stores 0xFF at once.
    click(ui().GainChanRev);
    FlashConfig.setBytes(Bytes{0x05, 0x80, 0x50, 0x00, L0, L1, H0, H1});
    form().SetConfigToFlashConfig();
    ASSERT_EQ(flash()[1], 0x80);
    click(ui().RuddOvrd);
    EXPECT_EQ(flash()[1], 0xFF);
}

} // namespace
