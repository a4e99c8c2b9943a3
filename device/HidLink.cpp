// SPDX-License-Identifier: GPL-3.0-or-later
#include "HidLink.h"

#include <algorithm>
#include <array>

HidLink::HidLink(HidApi& api, int readWaitMs) : api_(api), readWaitMs_(readWaitMs) {}

int HidLink::Find(std::uint16_t vendorId, std::uint16_t productId) {
    if (device_ == nullptr) {
        device_ = api_.open(vendorId, productId);
        accessDenied_ = device_ == nullptr && api_.present(vendorId, productId);
    }
    return device_ != nullptr ? 1 : 0;
}

int HidLink::Read(std::span<std::uint8_t, ReportSize> report) {
    if (device_ == nullptr) {
        return 0;
    }
    // The device sends unnumbered reports, so hidapi hands over the data
    // bytes alone, the first one at index 0.
    std::array<unsigned char, ReportSize> received{};
    const int result = api_.read_timeout(device_, received.data(), received.size(), readWaitMs_);
    if (result <= 0) {
        return 0;
    }
    // Zeros past the bytes that came, whatever the library left there.
    const auto length = std::min(static_cast<std::size_t>(result), ReportSize);
    std::fill(received.begin() + static_cast<std::ptrdiff_t>(length), received.end(), 0);
    std::copy(received.begin(), received.end(), report.begin());
    return 1;
}

void HidLink::Write(std::span<const std::uint8_t, ReportSize> report) {
    if (device_ == nullptr) {
        return;
    }
    // hidapi wants the report ID in front; 0 for a device without numbered
    // reports, and it is not sent on the wire.
    std::array<unsigned char, ReportSize + 1> out{};
    std::copy(report.begin(), report.end(), out.begin() + 1);
    (void)api_.write(device_, out.data(), out.size());
}
