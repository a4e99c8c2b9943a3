// SPDX-License-Identifier: GPL-3.0-or-later
// The device link: find the device, read one input report, write one output
// report. The link keeps the device it found; nothing closes it, since the
// panel looks for the device once and talks to it until the program ends.
#pragma once

#include "HidApi.h"
#include "Protocol.h"

#include <cstddef>
#include <cstdint>
#include <span>

class HidLink {
public:
    // A read waits this long for a report that is not there yet. hidraw (and
    // the Windows HID driver) queue input reports as they arrive, so a reply
    // that came during the command's own wait is returned at once; the wait
    // only has to catch a report that is on the bus at that moment. Every
    // drain ends with one such wait, so it is kept short: two of them add
    // 6 ms to a 200 ms programming attempt.
    static constexpr int DefaultReadWaitMs = 3;

    explicit HidLink(HidApi& api, int readWaitMs = DefaultReadWaitMs);

    // Opens the first device with this identity and keeps it. Nonzero when a
    // device is open and reads and writes can follow; a second call keeps
    // the device already open.
    int Find(std::uint16_t vendorId, std::uint16_t productId);

    // Places one input report in `report`, zero-padded when the device sent
    // a short one, and returns nonzero; or returns 0 after the link's wait
    // and leaves `report` as it was. A read error (the device unplugged, say)
    // counts as no report.
    int Read(std::span<std::uint8_t, ReportSize> report);

    // Sends one output report. Errors are not reported: the panel never
    // looks at the outcome of a write.
    void Write(std::span<const std::uint8_t, ReportSize> report);

    // After a Find that failed: a device with the identity is attached but
    // could not be opened (on Linux: no permission on its hidraw node).
    bool accessDenied() const { return accessDenied_; }

private:
    HidApi& api_;
    int readWaitMs_;
    hid_device* device_ = nullptr;
    bool accessDenied_ = false;
};
