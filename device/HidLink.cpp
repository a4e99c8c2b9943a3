#include "HidLink.h"

#include <algorithm>
#include <cstring>

HidLink::HidLink(HidApi& api, int readWaitMs) : api_(api), readWaitMs_(readWaitMs) {}

int HidLink::Find(std::uint16_t vendorId, std::uint16_t productId) {
    if (device_ == nullptr) {
        device_ = api_.open(vendorId, productId);
        accessDenied_ = device_ == nullptr && api_.present(vendorId, productId);
    }
    return device_ != nullptr ? 1 : 0;
}

int HidLink::Read(std::uint8_t* buffer) {
    if (device_ == nullptr) {
        return 0;
    }
    // The device sends unnumbered reports, so hidapi hands over the data
    // bytes alone, the first one at index 0.
    unsigned char report[ReportSize];
    const int n = api_.read_timeout(device_, report, sizeof report, readWaitMs_);
    if (n <= 0) {
        return 0;
    }
    const auto length = std::min(static_cast<std::size_t>(n), ReportSize);
    std::memcpy(buffer, report, length);
    std::memset(buffer + length, 0, ReportSize - length);
    return 1;
}

void HidLink::Write(const std::uint8_t* report) {
    if (device_ == nullptr) {
        return;
    }
    // hidapi wants the report ID in front; 0 for a device without numbered
    // reports, and it is not sent on the wire.
    unsigned char out[ReportSize + 1];
    out[0] = 0;
    std::memcpy(out + 1, report, ReportSize);
    (void)api_.write(device_, out, sizeof out);
}

namespace {
HidLink* installedLink = nullptr;
} // namespace

HidLink& Link() {
    if (installedLink != nullptr) {
        return *installedLink;
    }
    // Until an entry chooses a link, nothing reaches the machine's devices.
    static NoDeviceHidApi none;
    static HidLink noLink(none);
    return noLink;
}

void SetLink(HidLink* link) {
    installedLink = link;
}
