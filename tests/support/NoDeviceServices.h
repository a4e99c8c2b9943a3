// SPDX-License-Identifier: GPL-3.0-or-later
// Device services that reach nothing: a link to no device, and a platform
// without a toolkit (a real wait, the beep and the text on stderr). A window
// over them never looks at the machine's devices; the tests, the fuzzers and
// the benchmarks that want no device use them.
#pragma once

#include "DeviceServices.h"
#include "HidApi.h"
#include "HidLink.h"
#include "Main.h"
#include "Platform.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

class ConsolePlatform final : public PlatformServices {
public:
    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void MessageBeep() override { std::fputs("\a", stderr); }
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

class NoDeviceServices {
public:
    NoDeviceServices() = default;
    NoDeviceServices(const NoDeviceServices&) = delete;
    NoDeviceServices& operator=(const NoDeviceServices&) = delete;

    DeviceServices& services() { return services_; }

private:
    NoDeviceHidApi hid_;
    HidLink link_{hid_};
    ConsolePlatform platform_;
    DeviceServices services_{link_, platform_, {}};
};

// The main window over services of its own that reach no device. The
// services come first, so they outlive the window.
class NoDeviceForm : private NoDeviceServices, public TForm1 {
public:
    explicit NoDeviceForm(QWidget* owner = nullptr) : TForm1(services(), owner) {}
};
