// SPDX-License-Identifier: GPL-3.0-or-later
// The few hidapi calls the device link makes, behind an interface, so that the
// device emulator can stand exactly where the library stands and the code
// that frames reports for hidapi runs unchanged against it.
#pragma once

#include <hidapi.h>

#include <cstddef>
#include <cstdint>

class HidApi {
public:
    virtual ~HidApi() = default;

    // hid_open: the first device with this identity, or nullptr.
    virtual hid_device* open(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // hid_write: bytes written, or -1 on error. data[0] is the report ID.
    virtual int write(hid_device* device, const unsigned char* data, std::size_t length) = 0;
    // hid_read_timeout: bytes read, 0 when nothing arrived within the wait,
    // -1 on error.
    virtual int read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                             int milliseconds) = 0;
    // hid_enumerate: whether a device with this identity is attached at all,
    // whether or not we may open it.
    virtual bool present(std::uint16_t vendorId, std::uint16_t productId) = 0;
};

// The library itself.
class SystemHidApi final : public HidApi {
public:
    hid_device* open(std::uint16_t vendorId, std::uint16_t productId) override;
    int write(hid_device* device, const unsigned char* data, std::size_t length) override;
    int read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                     int milliseconds) override;
    bool present(std::uint16_t vendorId, std::uint16_t productId) override;
};

SystemHidApi& SystemHid();

// No device at all: every open fails and nothing reaches the machine.
class NoDeviceHidApi final : public HidApi {
public:
    hid_device* open(std::uint16_t, std::uint16_t) override { return nullptr; }
    int write(hid_device*, const unsigned char*, std::size_t) override { return -1; }
    int read_timeout(hid_device*, unsigned char*, std::size_t, int) override { return -1; }
    bool present(std::uint16_t, std::uint16_t) override { return false; }
};
