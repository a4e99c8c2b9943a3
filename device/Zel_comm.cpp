// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zel_comm.h"

#include "ByteSum.h"

#include <algorithm>
#include <array>
#include <vector>

std::uint8_t ReceiveBuffer[ReceiveBufferSize] = {};

const char* const AccessDeniedHint =
    "A Tarnel device is attached, but access to it was denied. Install the udev rule "
    "70-tarnel-panel.rules into /usr/lib/udev/rules.d/ or /etc/udev/rules.d/, run "
    "\"udevadm control --reload\", then unplug the device, plug it in again and restart "
    "the panel.";

void WriteReports(std::span<const std::uint8_t> message) {
    while (!message.empty()) {
        const std::size_t length = std::min(message.size(), ReportSize);
        std::array<std::uint8_t, ReportSize> report{};
        std::copy_n(message.begin(), length, report.begin());
        Link().Write(report);
        message = message.subspan(length);
    }
}

void DrainReports() {
    for (int i = 0;
         i < DrainLimit && Link().Read(std::span(ReceiveBuffer).first<ReportSize>()) != 0; ++i) {
    }
}

void SendCommand(std::uint8_t code, std::uint8_t subCode, std::span<const std::uint8_t> data) {
    DrainReports();
    std::vector<std::uint8_t> message;
    message.reserve(data.size() + CommandOverhead);
    message.push_back(code);
    message.push_back(static_cast<std::uint8_t>(data.size() + CommandOverhead));
    message.push_back(subCode);
    message.insert(message.end(), data.begin(), data.end());
    message.push_back(Sum8(message));
    WriteReports(message);
}

void ConnectDevice(ConnectionView& view) {
    if (Link().Find(DeviceVendorId, DeviceProductId) != 0) {
        view.SetStatusText(ConnectedText);
        view.SetStatusHint({});
        std::array<std::uint8_t, SerialRateBytes> rate{};
        for (std::size_t i = 0; i < rate.size(); ++i) {
            rate[i] = static_cast<std::uint8_t>(DeviceSerialRate >> (8 * i));
        }
        SendCommand(StartupCode, SetSerialRateSubCode, rate);
        view.SetProgramEnabled(true);
        view.SetReadEnabled(true);
    } else {
        view.SetStatusText(DisconnectedText);
        view.SetStatusHint(Link().accessDenied() ? AccessDeniedHint : std::string());
        view.SetProgramEnabled(false);
        view.SetReadEnabled(false);
    }
}
