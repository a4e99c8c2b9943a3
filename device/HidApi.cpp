// SPDX-License-Identifier: GPL-3.0-or-later
#include "HidApi.h"

// Forwards opening, writing and reading straight to hidapi, so its return codes reach the caller
// unchanged; the null serial number accepts any device with this identity.
hid_device* SystemHidApi::open(std::uint16_t vendorId, std::uint16_t productId) {
    return hid_open(vendorId, productId, nullptr);
}

int SystemHidApi::write(hid_device* device, const unsigned char* data, std::size_t length) {
    return hid_write(device, data, length);
}

int SystemHidApi::read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                               int milliseconds) {
    return hid_read_timeout(device, data, length, milliseconds);
}

bool SystemHidApi::present(std::uint16_t vendorId, std::uint16_t productId) {
    hid_device_info* list = hid_enumerate(vendorId, productId);
    const bool found = list != nullptr;
    // The list is the caller's to release, and hidapi accepts a null one, so finding nothing needs
    // no branch.
    hid_free_enumeration(list);
    return found;
}

SystemHidApi& SystemHid() {
    static SystemHidApi api;
    return api;
}
