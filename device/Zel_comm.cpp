// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zel_comm.h"

#include "ByteSum.h"

#include <algorithm>
#include <array>
#include <vector>

// Cuts messages into fixed-size reports and builds the connection step on that: once the device is
// found, the start-up command is framed and sent, after stale input is drained. Drained reports
// land in this shared buffer, so sending a command can overwrite a reply kept there.
std::uint8_t ReceiveBuffer[ReceiveBufferSize] = {};

void WriteReports(HidLink& link, std::span<const std::uint8_t> message) {
    while (!message.empty()) {
        const std::size_t length = std::min(message.size(), ReportSize);
        // Zeroed anew for each report, so a short last piece carries no earlier bytes: 70 bytes go
        // out as 64, then 6 and 58 zeros.
        std::array<std::uint8_t, ReportSize> report{};
        std::copy_n(message.begin(), length, report.begin());
        link.Write(report);
        message = message.subspan(length);
    }
}

void DrainReports(HidLink& link) {
    // The limit is tested before the read, so a 129th report stays unread.
    for (int i = 0; i < DrainLimit && link.Read(std::span(ReceiveBuffer).first<ReportSize>()) != 0;
         ++i) {
    }
}

void SendCommand(HidLink& link, std::uint8_t code, std::uint8_t subCode,
                 std::span<const std::uint8_t> data) {
    DrainReports(link);
    std::vector<std::uint8_t> message;
    message.reserve(data.size() + CommandOverhead);
    message.push_back(code);
    message.push_back(static_cast<std::uint8_t>(data.size() + CommandOverhead));
    message.push_back(subCode);
    message.insert(message.end(), data.begin(), data.end());
    // Summed before it is appended, so the sum covers everything but itself.
    message.push_back(Sum8(message));
    WriteReports(link, message);
}

void ConnectDevice(HidLink& link, ConnectionView& view) {
    if (link.Find(DeviceVendorId, DeviceProductId) != 0) {
        view.SetStatusText(ConnectedText);
        view.SetStatusHint({});
        std::array<std::uint8_t, SerialRateBytes> rate{};
        for (std::size_t i = 0; i < rate.size(); ++i) {
            rate[i] = static_cast<std::uint8_t>(DeviceSerialRate >> (8 * i));
        }
        SendCommand(link, StartupCode, SetSerialRateSubCode, rate);
        view.SetProgramEnabled(true);
        view.SetReadEnabled(true);
    } else {
        view.SetStatusText(DisconnectedText);
        view.SetStatusHint(link.accessDenied() ? AccessDeniedHint : NoDeviceHint);
        view.SetProgramEnabled(false);
        view.SetReadEnabled(false);
    }
}
