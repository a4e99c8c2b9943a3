// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DeviceFixtures.h"

#include "Entry.h"

#include <gtest/gtest.h>

#include <cstring>

// Records what a device link does in one journal, in call order, so that a test can check the
// sequence afterwards. The HID wrapper passes each call to an inner HidApi and then logs it with
// its result, while the platform fake only logs. The harness wires both to a link and resets the
// global records around its own lifetime. Once the journal is full, further entries are dropped
// and the wrapper stops calling inward; the entry that fills it raises the one test failure.
void Journal::add(JournalEntry e) {
    if (full()) {
        return;
    }
    entries.push_back(std::move(e));
    if (full()) {
        ADD_FAILURE() << "the journal is full: the link made " << Capacity
                      << " calls; a loop that should have ended did not";
    }
}

// One letter per call, in order: a write, a read that returned data and a read that returned
// nothing give "WR0". A read error also shows as '0', and opens and presence checks leave no
// letter.
std::string Journal::trace() const {
    std::string t;
    for (const auto& e : entries) {
        switch (e.kind) {
        case JournalEntry::Kind::Read:
            t += e.result > 0 ? 'R' : '0';
            break;
        case JournalEntry::Kind::Write:
            t += 'W';
            break;
        case JournalEntry::Kind::Sleep:
            t += 'S';
            break;
        case JournalEntry::Kind::Beep:
            t += 'B';
            break;
        case JournalEntry::Kind::Message:
            t += 'M';
            break;
        default:
            break;
        }
    }
    return t;
}

std::vector<std::vector<std::uint8_t>> Journal::writes() const {
    std::vector<std::vector<std::uint8_t>> w;
    for (const auto& e : entries) {
        if (e.kind == JournalEntry::Kind::Write) {
            w.push_back(e.bytes);
        }
    }
    return w;
}

std::vector<std::string> Journal::messages() const {
    std::vector<std::string> m;
    for (const auto& e : entries) {
        if (e.kind == JournalEntry::Kind::Message) {
            m.push_back(e.text);
        }
    }
    return m;
}

std::vector<int> Journal::sleeps() const {
    std::vector<int> s;
    for (const auto& e : entries) {
        if (e.kind == JournalEntry::Kind::Sleep) {
            s.push_back(e.argument);
        }
    }
    return s;
}

int Journal::count(JournalEntry::Kind kind) const {
    int n = 0;
    for (const auto& e : entries) {
        n += e.kind == kind ? 1 : 0;
    }
    return n;
}

// Returns at once: the wait is only noted, so tests of long delays take no real time.
void FakePlatform::Sleep(unsigned milliseconds) {
    journal_.add({JournalEntry::Kind::Sleep, 0, static_cast<int>(milliseconds), {}, {}});
}

void FakePlatform::MessageBeep() {
    journal_.add({JournalEntry::Kind::Beep, 0, 0, {}, {}});
}

void FakePlatform::ShowMessage(const std::string& text) {
    journal_.add({JournalEntry::Kind::Message, 0, 0, {}, text});
}

hid_device* RecordingHidApi::open(std::uint16_t vendorId, std::uint16_t productId) {
    // A full journal makes every call here report failure without reaching the inner API, which
    // lets a loop that stops on errors come to an end.
    if (journal_.full()) {
        return nullptr;
    }
    hid_device* d = inner_.open(vendorId, productId);
    // Both ids share one argument, vendor in the high half: 0x1234 and 0x5678 are logged as
    // 0x12345678.
    journal_.add(
        {JournalEntry::Kind::Open, d != nullptr ? 1 : 0, vendorId << 16 | productId, {}, {}});
    return d;
}

int RecordingHidApi::write(hid_device* device, const unsigned char* data, std::size_t length) {
    if (journal_.full()) {
        return -1;
    }
    const int r = inner_.write(device, data, length);
    // The bytes are copied as handed over, even when the inner write fails; the result tells the
    // two cases apart.
    journal_.add({JournalEntry::Kind::Write, r, 0, {data, data + length}, {}});
    return r;
}

int RecordingHidApi::read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                                  int milliseconds) {
    if (journal_.full()) {
        return -1;
    }
    const int r = inner_.read_timeout(device, data, length, milliseconds);
    std::vector<std::uint8_t> got;
    // Only the r bytes received are copied; on a timeout or an error the entry stays without
    // bytes.
    if (r > 0) {
        got.assign(data, data + r);
    }
    journal_.add({JournalEntry::Kind::Read, r, milliseconds, std::move(got), {}});
    return r;
}

bool RecordingHidApi::present(std::uint16_t vendorId, std::uint16_t productId) {
    if (journal_.full()) {
        return false;
    }
    const bool p = inner_.present(vendorId, productId);
    journal_.add({JournalEntry::Kind::Present, p ? 1 : 0, vendorId << 16 | productId, {}, {}});
    return p;
}

// The caller's ids are ignored and VendorId and ProductId are looked up on the system's HID
// instead.
hid_device* AbsentIdentityHid::open(std::uint16_t, std::uint16_t) {
    return SystemHid().open(VendorId, ProductId);
}

int AbsentIdentityHid::write(hid_device* device, const unsigned char* data, std::size_t length) {
    return SystemHid().write(device, data, length);
}

int AbsentIdentityHid::read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                                    int milliseconds) {
    return SystemHid().read_timeout(device, data, length, milliseconds);
}

bool AbsentIdentityHid::present(std::uint16_t, std::uint16_t) {
    return SystemHid().present(VendorId, ProductId);
}

DeviceHarness::DeviceHarness(HidApi* inner)
    : hid(inner != nullptr ? *inner : emulator, journal), link(hid),
      platform(journal), services{link, platform, [this] {
                                      // The snapshot comes before the form is updated, so it holds
                                      // the configuration as the handler found it. The lambda
                                      // keeps this, so the harness must stay at its address.
                                      readbackHandlerSaw.push_back(FlashConfig.bytes());
                                      ShowReadbackInForm1();
                                  }} {
    ResetRecords();
    std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
}

DeviceHarness::~DeviceHarness() {
    ResetRecords();
    std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
}

void DeviceHarness::open() {
    link.Find(DeviceVendorId, DeviceProductId);
    // Drops the entries made by Find, so a test's trace starts after the connection.
    journal.clear();
}

std::vector<std::uint8_t> MessageOf(const std::vector<std::uint8_t>& write, std::size_t length) {
    // The first byte, hidapi's report number, is skipped: for length 2, {0, 5, 6, 7} gives {5, 6},
    // while {0, 5} is too short and gives an empty result.
    if (write.size() < length + 1) {
        return {};
    }
    return {write.begin() + 1, write.begin() + 1 + static_cast<std::ptrdiff_t>(length)};
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> b;
    for (int v : values) {
        // Keeps the low eight bits: 256 becomes 0 and -1 becomes 255.
        b.push_back(static_cast<std::uint8_t>(v));
    }
    return b;
}

std::string Repeat(const std::string& s, int times) {
    std::string r;
    for (int i = 0; i < times; ++i) {
        r += s;
    }
    return r;
}
