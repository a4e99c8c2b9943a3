// SPDX-License-Identifier: GPL-3.0-or-later
// Loading any 8-byte record into the window's configuration controls, from
// any starting state of the panel. A readback can bring any bytes, and the
// load runs the controls' own handlers in the middle of it, so the result
// depends on what the panel showed before.
//
// One window is built once (offscreen, over a device link that finds no
// device); every input first puts it back into its start-up state.
//
// Input: byte 0 chooses the starting state: bits 0-1 the number of earlier
// records loaded first (0..3), bit 2 TX1 off, bit 3 TX2 off, bits 4-5 the
// number of timer ticks after the load (1..4). Then the earlier records and
// the record under test, 8 bytes each; then up to 13 little-endian channel
// values (TX1's seven, TX2's first six), folded into the range the
// transmitter controls produce. Missing bytes count as 0, missing channel
// values keep their start-up values.
//
// Checked after the load: the controls show the record and FlashConfig holds
// what the handlers that ran must have left there; the gain channel's
// override box alone is disabled, and only in Training; the mode groups'
// visibility follows the mode. After the ticks:
// every servo output is the mixer's result within 16000..32000, and the
// ticks left FlashConfig alone.
#include "Application.h"
#include "ConfigurationControls.h"
#include "DeviceServices.h"
#include "HidApi.h"
#include "HidLink.h"
#include "Main.h"
#include "Mixer.h"
#include "PanelLook.h"
#include "Platform.h"
#include "Records.h"
#include "ui_Main.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ControlMin = -6359;
constexpr int ControlMax = 6420;

// Loading runs no device command; any use of these is a fault.
class NoPlatform final : public PlatformServices {
public:
    void Sleep(unsigned) override { Die("a wait during a load"); }
    void MessageBeep() override { Die("a beep during a load"); }
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        Die("a message box during a load");
    }

private:
    [[noreturn]] static void Die(const char* what) {
        std::fprintf(stderr, "load: %s\n", what);
        std::abort();
    }
};

// Everything of the configuration controls (and the On boxes) that a load
// or a handler can change.
struct Controls {
    bool gaming = false;
    bool training = false;
    std::array<bool, ChannelCount> gainChecked{}; // by ChannelIndex
    bool reverse = false;
    std::array<bool, OverrideBoxCount> boxChecked{}; // by ChannelIndex
    std::array<bool, OverrideBoxCount> boxEnabled{}; // by ChannelIndex
    int rxGain = 0;
    bool gainGroupHidden = false;
    bool rxGainHidden = false;
    bool rxGainLabelHidden = false;
    bool tx1On = false;
    bool tx2On = false;

    // ChannelIndex of the checked gain radio, -1 for none, -2 for several.
    int gainChannel() const {
        int found = -1;
        for (int ch = 0; ch < ChannelCount; ++ch) {
            if (gainChecked[static_cast<std::size_t>(ch)]) {
                found = found == -1 ? ch : -2;
            }
        }
        return found;
    }
};

QRadioButton* GainRadio(Ui::TForm1& u, int channel) {
    return GainRadios(u)[static_cast<std::size_t>(UiPosition(channel))];
}

QCheckBox* OverrideBox(Ui::TForm1& u, int channel) {
    return OverrideBoxes(u)[static_cast<std::size_t>(UiPosition(channel))];
}

Controls Read(Ui::TForm1& u) {
    Controls c;
    c.gaming = u.GamingRadio->isChecked();
    c.training = u.TrainingRadio->isChecked();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        c.gainChecked[static_cast<std::size_t>(ch)] = GainRadio(u, ch)->isChecked();
    }
    c.reverse = u.GainChanRev->isChecked();
    for (int ch = 0; ch < OverrideBoxCount; ++ch) {
        c.boxChecked[static_cast<std::size_t>(ch)] = OverrideBox(u, ch)->isChecked();
        c.boxEnabled[static_cast<std::size_t>(ch)] = OverrideBox(u, ch)->isEnabled();
    }
    c.rxGain = u.RXGain->value();
    c.gainGroupHidden = u.GainGroup->isHidden();
    c.rxGainHidden = u.RXGain->isHidden();
    c.rxGainLabelHidden = u.RXGainLabel->isHidden();
    c.tx1On = u.TX1_On->isChecked();
    c.tx2On = u.TX2_On->isChecked();
    return c;
}

// Puts the controls into a state read earlier without running a handler.
// The On boxes' captions may keep an earlier input's text: nothing here or
// in the handlers reads them.
void Restore(Ui::TForm1& u, const Controls& c) {
    std::vector<QObject*> all = {u.GamingRadio, u.TrainingRadio, u.GainChanRev,
                                 u.RXGain,      u.TX1_On,        u.TX2_On};
    for (auto* r : GainRadios(u)) {
        all.push_back(r);
    }
    for (auto* b : OverrideBoxes(u)) {
        all.push_back(b);
    }
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject* o : all) {
        quiet.push_back(std::make_unique<QSignalBlocker>(o));
    }
    // Checking a radio unchecks its siblings; the checked ones are enough.
    (c.gaming ? u.GamingRadio : u.TrainingRadio)->setChecked(true);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (c.gainChecked[static_cast<std::size_t>(ch)]) {
            GainRadio(u, ch)->setChecked(true);
        }
    }
    u.GainChanRev->setChecked(c.reverse);
    for (int ch = 0; ch < OverrideBoxCount; ++ch) {
        OverrideBox(u, ch)->setChecked(c.boxChecked[static_cast<std::size_t>(ch)]);
        OverrideBox(u, ch)->setEnabled(c.boxEnabled[static_cast<std::size_t>(ch)]);
    }
    u.RXGain->setValue(c.rxGain);
    u.GainGroup->setHidden(c.gainGroupHidden);
    u.RXGain->setHidden(c.rxGainHidden);
    u.RXGainLabel->setHidden(c.rxGainLabelHidden);
    u.TX1_On->setChecked(c.tx1On);
    u.TX2_On->setChecked(c.tx2On);
}

struct Input {
    std::vector<TFlashConfig::Bytes> earlier;
    TFlashConfig::Bytes record{};
    bool tx1Off = false;
    bool tx2Off = false;
    int ticks = 1;
    TxChannels tx1{};
    TxChannels tx2{};
};

Input Decode(const std::uint8_t* data, std::size_t size) {
    auto at = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
    Input in;
    const std::uint8_t flags = at(0);
    std::size_t pos = 1;
    auto record = [&] {
        TFlashConfig::Bytes b{};
        for (auto& x : b) {
            x = at(pos++);
        }
        return b;
    };
    for (int i = 0; i < (flags & 3); ++i) {
        in.earlier.push_back(record());
    }
    in.record = record();
    in.tx1Off = (flags & 4) != 0;
    in.tx2Off = (flags & 8) != 0;
    in.ticks = 1 + ((flags >> 4) & 3);

    in.tx1 = Tx1Channels;
    in.tx2 = Tx2Channels;
    // TX2 has no AUX2 control: its channel 6 stays 0.
    for (std::size_t k = 0; k < 2 * ChannelCount - 1; ++k, pos += 2) {
        if (pos + 1 >= size) {
            break;
        }
        const auto u = static_cast<unsigned>(data[pos] | (data[pos + 1] << 8));
        const auto v = static_cast<std::int16_t>(
            ControlMin + static_cast<int>(u % (ControlMax - ControlMin + 1)));
        (k < ChannelCount ? in.tx1 : in.tx2)[k % ChannelCount] = v;
    }
    return in;
}

TApplication* App = nullptr;
TForm1* Window = nullptr;
Controls StartUp;
TFlashConfig StartUpConfig{};

std::string Hex(const TFlashConfig::Bytes& b) {
    std::string s;
    char x[4];
    for (auto v : b) {
        std::snprintf(x, sizeof x, " %02X", v);
        s += x;
    }
    return s;
}

[[noreturn]] void Fail(const Input& in, const Controls& before, const char* what) {
    std::fprintf(stderr, "load: %s\n", what);
    for (const auto& e : in.earlier) {
        std::fprintf(stderr, "  loaded first:%s\n", Hex(e).c_str());
    }
    std::fprintf(stderr, "  panel before: %s, gain channel %d, reverse %d, RXGain %d\n",
                 before.gaming ? "Gaming" : "Training", before.gainChannel(), before.reverse,
                 before.rxGain);
    std::fprintf(stderr, "  record:%s\n  FlashConfig now:%s\n", Hex(in.record).c_str(),
                 Hex(FlashConfig.bytes()).c_str());
    std::abort();
}

// Loads one record as a readback does.
void Load(const TFlashConfig::Bytes& record) {
    FlashConfig.setBytes(record);
    Window->SetConfigToFlashConfig();
}

// What loading `in.record` into a panel that stood at `before` must do.
struct LoadExpectation {
    TFlashConfig loaded{};
    bool gaming = false;
    bool modeChanged = false;
    int radio = -1;         // the ChannelIndex the gain radios must show
    bool redrawRan = false; // some control changed, so Redraw normalised GainDir
    int position = 0;       // RXGain after the load
    TFlashConfig record{};  // FlashConfig after the load
};

LoadExpectation Expect(const Input& in, const Controls& before) {
    LoadExpectation e;
    e.loaded = TFlashConfig::fromBytes(in.record);
    const TFlashConfig& loaded = e.loaded;
    e.gaming = loaded.mode() == ConfigMode::Gaming;
    e.modeChanged = before.gaming != e.gaming;
    // Gain channel 7 names no radio, and the radios stay.
    const int named = loaded.gainChannel();
    e.radio = named < ChannelCount ? named : before.gainChannel();
    bool boxChanged = false;
    for (int ch = 0; ch < OverrideBoxCount; ++ch) {
        boxChanged =
            boxChanged || before.boxChecked[static_cast<std::size_t>(ch)] != loaded.overridden(ch);
    }
    e.redrawRan = e.modeChanged || before.gainChannel() != e.radio ||
                  before.reverse != loaded.gainReversed() || boxChanged;
    // The loaded byte as a signed position, clamped by the slider.
    e.position = std::clamp(loaded.rxGainPercent(), 50, 100);

    e.record = loaded;
    if (e.modeChanged) {
        if (e.gaming) {
            e.record.setMode(ConfigMode::Gaming);
        } else {
            e.record.setGainChannel(e.radio);
        }
    }
    if (e.redrawRan) {
        e.record.setGainReversed(loaded.gainReversed());
    }
    if (before.rxGain != e.position) {
        e.record.setRxGainPercent(e.position);
    }
    return e;
}

void CheckRadios(const Input& in, const Controls& before, const Controls& after,
                 const LoadExpectation& e) {
    if (after.gaming != e.gaming || after.training == e.gaming) {
        Fail(in, before, "the mode radios do not show bit 7 of ModeGainChan");
    }
    if (after.gainChannel() != e.radio) {
        Fail(in, before, "the gain radios do not show the loaded gain channel");
    }
    if (after.reverse != e.loaded.gainReversed()) {
        Fail(in, before, "GainChanRev does not show bit 7 of GainDir");
    }
    if (after.rxGain != e.position) {
        Fail(in, before, "RXGain is not at the clamped loaded RxGainPct");
    }
    if (after.tx1On != before.tx1On || after.tx2On != before.tx2On) {
        Fail(in, before, "a load changed an On box");
    }
}

// The override boxes, and which of them the gain channel switches off.
void CheckBoxes(const Input& in, const Controls& before, const Controls& after,
                const LoadExpectation& e) {
    for (int ch = 0; ch < OverrideBoxCount; ++ch) {
        const auto i = static_cast<std::size_t>(ch);
        if (after.boxChecked[i] != e.loaded.overridden(ch)) {
            Fail(in, before, "an override box does not show its bit of OverrideMask");
        }
        const bool disabled = !e.gaming && e.radio == ch;
        if (after.boxEnabled[i] == disabled) {
            Fail(in, before, "an override box is disabled other than as the Training gain channel");
        }
    }
}

// The layout's visibilities (all hidden) stay until a mode handler has run.
// The window starts with the controls of its mode shown, and the mode
// handlers keep them so.
void CheckVisibilities(const Input& in, const Controls& before, const Controls& after,
                       const LoadExpectation& e) {
    if (after.gainGroupHidden != e.gaming) {
        Fail(in, before, "GainGroup is shown other than in Training");
    }
    if (after.rxGainHidden != !e.gaming || after.rxGainLabelHidden != !e.gaming) {
        Fail(in, before, "RXGain or RXGainLabel is shown other than in Gaming");
    }
}

void CheckRecord(const Input& in, const Controls& before, const LoadExpectation& e) {
    const TFlashConfig& want = e.record;
    if (FlashConfig.ModeGainChan != want.ModeGainChan) {
        Fail(in, before, "ModeGainChan is not what the load must leave");
    }
    if (FlashConfig.GainDir != want.GainDir) {
        Fail(in, before, "GainDir is not the loaded value or, after a Redraw, its normal form");
    }
    if (FlashConfig.RxGainPct != want.RxGainPct) {
        Fail(in, before, "RxGainPct is not the loaded value or the slider's new position");
    }
    if (FlashConfig.OverrideMask != want.OverrideMask) {
        Fail(in, before, "OverrideMask is not the loaded value");
    }
    if (FlashConfig.gainLow() != want.gainLow() || FlashConfig.gainHigh() != want.gainHigh()) {
        Fail(in, before, "GainLow or GainHigh is not as loaded");
    }
}

// What the controls and FlashConfig must show after `record` was loaded
// into a panel that stood at `before`.
void CheckLoad(const Input& in, const Controls& before) {
    const LoadExpectation expected = Expect(in, before);
    const Controls after = Read(*Window->ui());
    CheckRadios(in, before, after, expected);
    CheckBoxes(in, before, after, expected);
    CheckVisibilities(in, before, after, expected);
    CheckRecord(in, before, expected);
}

void CheckTicks(const Input& in, const Controls& before) {
    const auto config = FlashConfig.bytes();
    const bool on1 = Window->ui()->TX1_On->isChecked();
    const bool on2 = Window->ui()->TX2_On->isChecked();
    for (int t = 0; t < in.ticks; ++t) {
        Window->Timer1Timer();
        for (int slot = 0; slot < ServoSlotCount; ++slot) {
            const int out = ServoOutputs[static_cast<std::size_t>(slot)];
            if (out < ServoMin || out > ServoMax) {
                Fail(in, before, "a servo output outside 16000..32000 after a tick");
            }
            const int mixed = MixServoOutput(slot, on1, on2, FlashConfig, Tx1Channels, Tx2Channels);
            if (out != std::clamp(mixed, ServoMin, ServoMax)) {
                Fail(in, before, "a servo output is not the limited mixer result");
            }
        }
    }
    if (FlashConfig.bytes() != config) {
        Fail(in, before, "a tick changed FlashConfig");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No device is attached: the window must not look for real hardware.
    static NoDeviceHidApi hid;
    static HidLink link(hid);
    static NoPlatform platform;
    static DeviceServices services{link, platform, {}};

    static int appArgc = 1;
    static char name[] = "fuzz_load";
    static char* appArgv[] = {name, nullptr};
    (void)argc;
    (void)argv;
    App = new TApplication(appArgc, appArgv);
    ApplyPanelLook(*App);

    ResetRecords();
    Window = new TForm1(services);
    Form1 = Window;
    // The harness runs the ticks itself; no event loop runs the timer.
    Window->Timer1()->stop();
    // The window and the application object go at exit, before the
    // toolkit's statics made while the window was built (the font cache,
    // which unloading the built-in fonts needs): exit handlers run in the
    // reverse order of their registration.
    std::atexit([] {
        delete Window;
        Window = nullptr;
        Form1 = nullptr;
        delete App;
        App = nullptr;
    });
    StartUp = Read(*Window->ui());
    StartUpConfig = FlashConfig;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Back to the state right after start-up.
    ResetRecords();
    Restore(*Window->ui(), StartUp);
    FlashConfig = StartUpConfig;

    Input in = Decode(data, size);

    for (const auto& e : in.earlier) {
        Load(e);
    }
    Window->ui()->TX1_On->setChecked(!in.tx1Off);
    Window->ui()->TX2_On->setChecked(!in.tx2Off);
    Tx1Channels = in.tx1;
    Tx2Channels = in.tx2;

    const Controls before = Read(*Window->ui());
    Load(in.record);
    CheckLoad(in, before);
    CheckTicks(in, before);

    // Layout requests and the like that showing and hiding posted.
    QCoreApplication::sendPostedEvents();
    return 0;
}
