// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures for the device tests: one journal in which the platform fake and
// a recorder of hidapi calls write, in order, everything the link did.
#pragma once

#include "DeviceEmulator.h"
#include "Zel_comm.h"

#include <cstdint>
#include <string>
#include <vector>

struct JournalEntry {
    enum class Kind { Open, Present, Write, Read, Sleep, Beep, Message };
    Kind kind;
    int result = 0;                  // write/read: hidapi's return value
    int argument = 0;                // read: timeout; sleep: milliseconds;
                                     // open, present: vendor << 16 | product
    std::vector<std::uint8_t> bytes; // write: what went to hidapi; read: what came back
    std::string text;                // message box text
};

class Journal {
public:
    // No test needs more than a few hundred entries. A link that keeps going
    // (a drain without end, say) fills the journal; from then on every
    // recorded hidapi call fails as for an unplugged device, which ends any
    // loop over reads, and the test fails at once instead of eating memory.
    static constexpr std::size_t Capacity = 20000;

    std::vector<JournalEntry> entries;

    // Records `e`; once full, records nothing more and fails the test.
    void add(JournalEntry e);
    bool full() const { return entries.size() >= Capacity; }
    // One letter per event: R a read that brought a report, 0 one that did
    // not, W write, S wait, B beep, M message box. Open/Present are left out.
    std::string trace() const;
    // The byte vectors handed to hid_write, report ID included.
    std::vector<std::vector<std::uint8_t>> writes() const;
    std::vector<std::string> messages() const;
    std::vector<int> sleeps() const;
    int count(JournalEntry::Kind kind) const;
    void clear() { entries.clear(); }
};

class FakePlatform final : public PlatformServices {
public:
    explicit FakePlatform(Journal& journal) : journal_(journal) {}
    void Sleep(unsigned milliseconds) override;
    void MessageBeep() override;
    void ShowMessage(const std::string& text) override;

private:
    Journal& journal_;
};

// Passes every call to another HidApi and writes it in the journal.
class RecordingHidApi final : public HidApi {
public:
    RecordingHidApi(HidApi& inner, Journal& journal) : inner_(inner), journal_(journal) {}
    hid_device* open(std::uint16_t vendorId, std::uint16_t productId) override;
    int write(hid_device* device, const unsigned char* data, std::size_t length) override;
    int read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                     int milliseconds) override;
    bool present(std::uint16_t vendorId, std::uint16_t productId) override;

private:
    HidApi& inner_;
    Journal& journal_;
};

// The machine's own hidapi, asked for an identity that no device has: the
// library's enumeration and "not found" run for real, and a Tarnel device
// plugged into the machine is left alone.
class AbsentIdentityHid final : public HidApi {
public:
    static constexpr std::uint16_t VendorId = 0xFFFF;
    static constexpr std::uint16_t ProductId = 0xFFFF;
    hid_device* open(std::uint16_t, std::uint16_t) override;
    int write(hid_device* device, const unsigned char* data, std::size_t length) override;
    int read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                     int milliseconds) override;
    bool present(std::uint16_t, std::uint16_t) override;
};

// Device services of its own: a link over a recorded emulator (or any
// HidApi) and the platform fake, from program-load records, which it puts
// back afterwards. The readback's view records FlashConfig as it stands when
// it runs, then shows it in Form1 as the program's entry does.
class DeviceHarness {
public:
    DeviceHarness() : DeviceHarness(nullptr) {}
    // `hid` nullptr: the harness's own emulator.
    explicit DeviceHarness(HidApi* hid);
    ~DeviceHarness();
    DeviceHarness(const DeviceHarness&) = delete;
    DeviceHarness& operator=(const DeviceHarness&) = delete;

    // Opens the device the way ConnectDevice does and forgets those calls.
    void open();

    Journal journal;
    DeviceEmulator emulator;
    RecordingHidApi hid;
    HidLink link;
    FakePlatform platform;
    std::vector<TFlashConfig::Bytes> readbackHandlerSaw;
    DeviceServices services;
};

// The message inside a write: the report without its report ID, cut to
// `length` bytes.
std::vector<std::uint8_t> MessageOf(const std::vector<std::uint8_t>& write, std::size_t length);
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values);
std::string Repeat(const std::string& s, int times);
