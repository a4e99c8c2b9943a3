// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceEmulator.h"

#include "ByteSum.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <thread>

namespace {

constexpr std::uint16_t VendorId = 0x16D0;
constexpr std::uint16_t ProductId = 0x046B;

// A message is valid when its trailing sum (one byte or two, as its code
// prescribes) matches the bytes before it.
bool Sum8Matches(std::span<const std::uint8_t> message) {
    return message.back() == Sum8(message.first(message.size() - 1));
}

bool Sum16Matches(std::span<const std::uint8_t> message) {
    const auto body = message.first(message.size() - 2);
    return GetHighFirst(message.last<2>()) == Sum16(body);
}

} // namespace

DeviceEmulator::DeviceEmulator() : record_(InitialFlashConfigBytes) {}

void DeviceEmulator::setReplyPlan(std::vector<Phase> plan) {
    plan_ = std::move(plan);
    phase_ = 0;
    usedInPhase_ = 0;
}

hid_device* DeviceEmulator::open(std::uint16_t vendorId, std::uint16_t productId) {
    if (vendorId != VendorId || productId != ProductId || gone() || accessDenied_) {
        return nullptr;
    }
    return handle();
}

bool DeviceEmulator::present(std::uint16_t vendorId, std::uint16_t productId) {
    return vendorId == VendorId && productId == ProductId && !gone();
}

int DeviceEmulator::write(hid_device* device, const unsigned char* data, std::size_t length) {
    if (device != handle() || gone()) {
        return -1;
    }
    // Report ID 0 and one full 64-byte report, as the device's descriptor
    // wants; anything else fails like a write the driver rejects.
    if (length != 65 || data[0] != 0) {
        return -1;
    }
    ++writes_;
    receive(std::span<const std::uint8_t, ReportSize>(data + 1, ReportSize));
    return static_cast<int>(length);
}

int DeviceEmulator::read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                                 int milliseconds) {
    if (device != handle() || gone()) {
        return -1;
    }
    if (flooding_) {
        Report flood;
        flood.fill(0xA5);
        flood[0] = floodCounter_++;
        pending_.push_back(flood);
    }
    if (pending_.empty()) {
        if (blockWhenIdle_ && milliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
        // A late answer turns up only once a read has found nothing.
        if (late_) {
            pending_.push_back(*late_);
            late_.reset();
        }
        return 0;
    }
    const Report report = pending_.front();
    pending_.pop_front();
    const std::size_t copied = std::min(length, report.size());
    std::memcpy(data, report.data(), copied);
    return static_cast<int>(copied);
}

void DeviceEmulator::receive(std::span<const std::uint8_t, ReportSize> report) {
    const std::uint8_t code = report[0];
    const std::size_t length = report[1];
    if (length < 3 || length > ReportSize) {
        return;
    }
    const auto message = std::span(report).first(length);
    if (code == 0xFE && length == 8 && message[2] == 0x14 && Sum8Matches(message)) {
        serialRate_ = static_cast<std::uint32_t>(message[3]) |
                      static_cast<std::uint32_t>(message[4]) << 8 |
                      static_cast<std::uint32_t>(message[5]) << 16 |
                      static_cast<std::uint32_t>(message[6]) << 24;
    } else if (code == 0x03 && length == 17 && Sum8Matches(message)) {
        std::array<std::uint16_t, 7> words{};
        for (std::size_t k = 0; k < words.size(); ++k) {
            words[k] = GetHighFirst(message.subspan(2 + 2 * k).first<2>());
        }
        servoWords_ = words;
    } else if (code == 0xEB && length == 32 && Sum16Matches(message)) {
        std::copy_n(message.begin() + 2, record_.size(), record_.begin());
        answer(recordReply());
    } else if (code == 0xEC && length == 32 && Sum16Matches(message) &&
               std::all_of(message.begin() + 2, message.begin() + 30,
                           [](std::uint8_t b) { return b == 0x55; })) {
        answer(recordReply());
    }
}

DeviceEmulator::Report DeviceEmulator::recordReply() const {
    Report r{};
    std::copy(record_.begin(), record_.end(), r.begin());
    PutHighFirst(std::span(r).subspan<TFlashConfig::Size, 2>(), Sum16(record_));
    return r;
}

DeviceEmulator::Reply DeviceEmulator::nextReply() {
    if (phase_ >= plan_.size()) {
        return Reply::Correct;
    }
    const Phase& p = plan_[phase_];
    if (p.count != 0 && ++usedInPhase_ >= p.count) {
        ++phase_;
        usedInPhase_ = 0;
    }
    return p.reply;
}

void DeviceEmulator::answer(Report reply) {
    switch (nextReply()) {
    case Reply::Correct:
        break;
    case Reply::None:
        return;
    case Reply::Late:
        late_ = reply;
        return;
    case Reply::Wrong:
        reply[0] = static_cast<std::uint8_t>(~reply[0]);
        break;
    case Reply::BadChecksum:
        reply[9] = static_cast<std::uint8_t>(reply[9] + 1);
        break;
    case Reply::Trailed: {
        pending_.push_back(reply);
        reply.fill(0xA5);
        break;
    }
    case Reply::Noise:
        for (auto& b : reply) {
            b = static_cast<std::uint8_t>(random_() & 0xFF);
        }
        break;
    }
    pending_.push_back(reply);
}
