#include "Zel_comm.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::uint8_t ReceiveBuffer[ReceiveBufferSize] = {};

const char* const AccessDeniedHint =
    "A Tarnel device is attached, but access to it was denied. Install the udev rule "
    "70-tarnel-panel.rules into /usr/lib/udev/rules.d/ or /etc/udev/rules.d/, run "
    "\"udevadm control --reload\", then unplug the device, plug it in again and restart "
    "the panel.";

void WriteReports(const std::uint8_t* message, std::size_t length) {
    for (std::size_t offset = 0; offset < length; offset += std::min(length - offset, ReportSize)) {
        std::uint8_t report[ReportSize] = {};
        std::memcpy(report, message + offset, std::min(length - offset, ReportSize));
        Link().Write(report);
    }
}

void DrainReports() {
    for (int i = 0; i < DrainLimit && Link().Read(ReceiveBuffer) != 0; ++i) {
    }
}

void SendCommand(std::uint8_t code, std::uint8_t subCode, const std::uint8_t* data, std::size_t n) {
    DrainReports();
    std::vector<std::uint8_t> message;
    message.reserve(n + 4);
    message.push_back(code);
    message.push_back(static_cast<std::uint8_t>(n + 4));
    message.push_back(subCode);
    message.insert(message.end(), data, data + n);
    unsigned sum = 0;
    for (std::uint8_t b : message) {
        sum += b;
    }
    message.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    WriteReports(message.data(), message.size());
}

void ConnectDevice(ConnectionView& view) {
    if (Link().Find(DeviceVendorId, DeviceProductId) != 0) {
        view.SetStatusText(ConnectedText);
        view.SetStatusHint({});
        // The device's serial rate, 115200, little-endian.
        const std::uint8_t baud[4] = {0x00, 0xC2, 0x01, 0x00};
        SendCommand(0xFE, 0x14, baud, sizeof baud);
        view.SetProgramEnabled(true);
        view.SetReadEnabled(true);
    } else {
        view.SetStatusText(DisconnectedText);
        view.SetStatusHint(Link().accessDenied() ? AccessDeniedHint : std::string());
        view.SetProgramEnabled(false);
        view.SetReadEnabled(false);
    }
}
