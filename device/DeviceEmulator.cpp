// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceEmulator.h"

#include "ByteSum.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <thread>

namespace {

// A message is valid when its trailing sum (one byte or two, as its code
// prescribes) matches the bytes before it.
bool Sum8Matches(std::span<const std::uint8_t> message) {
    // Needs at least one byte; receive compares the length with the message's fixed size before
    // calling this.
    return message.back() == Sum8(message.first(message.size() - 1));
}

bool Sum16Matches(std::span<const std::uint8_t> message) {
    const auto body = message.first(message.size() - 2);
    return GetHighFirst(message.last<2>()) == Sum16(body);
}

} // namespace

DeviceEmulator::DeviceEmulator() : record_(InitialFlashConfigBytes) {}

// Starts again at the first phase, dropping any progress through an earlier plan.
void DeviceEmulator::setReplyPlan(std::vector<Phase> plan) {
    plan_ = std::move(plan);
    phase_ = 0;
    usedInPhase_ = 0;
}

hid_device* DeviceEmulator::open(std::uint16_t vendorId, std::uint16_t productId) {
    if (vendorId != DeviceVendorId || productId != DeviceProductId || gone() || accessDenied_) {
        return nullptr;
    }
    return handle();
}

bool DeviceEmulator::present(std::uint16_t vendorId, std::uint16_t productId) {
    // Unlike open, this ignores accessDenied_, so a refused device still counts as attached.
    return vendorId == DeviceVendorId && productId == DeviceProductId && !gone();
}

int DeviceEmulator::write(hid_device* device, const unsigned char* data, std::size_t length) {
    if (device != handle() || gone()) {
        return -1;
    }
    // Report ID 0 and one full 64-byte report, as the device's descriptor
    // wants; anything else fails like a write the driver rejects.
    if (length != ReportSize + 1 || data[0] != 0) {
        return -1;
    }
    // Counts each full report taken, even one that receive then ignores for a bad length, code or
    // sum.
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
        // One report is added for each one taken, so reads never find the queue empty; the counter
        // in byte 0 makes neighbouring reports differ.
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
        // Even when the late answer was queued just now, this read reports nothing; the next one
        // delivers it.
        return 0;
    }
    const Report report = pending_.front();
    pending_.pop_front();
    // A buffer shorter than the report loses the rest, since the report has already left the
    // queue.
    const std::size_t copied = std::min(length, report.size());
    std::memcpy(data, report.data(), copied);
    return static_cast<int>(copied);
}

void DeviceEmulator::receive(std::span<const std::uint8_t, ReportSize> report) {
    const std::uint8_t code = report[CodeAt];
    const std::size_t length = report[LengthAt];
    // Keeps first(length) inside the report and guarantees that message[BodyAt] exists.
    if (length <= BodyAt || length > ReportSize) {
        return;
    }
    const auto message = std::span(report).first(length);
    if (code == StartupCode && length == StartupMessageSize &&
        message[BodyAt] == SetSerialRateSubCode && Sum8Matches(message)) {
        std::uint32_t rate = 0;
        for (std::size_t i = 0; i < SerialRateBytes; ++i) {
            // Low byte first, unlike the sums and servo words: 00 C2 01 00 gives 0xC200 + 0x10000
            // = 115200.
            rate |= static_cast<std::uint32_t>(message[SerialRateAt + i]) << (8 * i);
        }
        serialRate_ = rate;
    } else if (code == ServoDataCode && length == ServoMessageSize && Sum8Matches(message)) {
        ServoWords words{};
        for (std::size_t k = 0; k < words.size(); ++k) {
            words[k] = GetHighFirst(message.subspan(BodyAt + 2 * k).first<2>());
        }
        servoWords_ = words;
    } else if (code == ProgramCode && length == ConfigMessageSize && Sum16Matches(message)) {
        // The record is stored before the reply plan is consulted, so it changes even when the
        // answer is withheld or spoiled.
        std::copy_n(message.begin() + BodyAt, record_.size(), record_.begin());
        answer(recordReply());
    } else if (code == ReadRequestCode && length == ConfigMessageSize && Sum16Matches(message) &&
               std::all_of(message.begin() + BodyAt, message.begin() + ConfigSumAt,
                           [](std::uint8_t b) { return b == ReadRequestFill; })) {
        answer(recordReply());
    }
}

DeviceEmulator::Report DeviceEmulator::recordReply() const {
    // Bytes outside the record and its sum stay zero.
    Report r{};
    std::copy(record_.begin(), record_.end(), r.begin());
    PutHighFirst(std::span(r).subspan<ReplySumAt, 2>(), Sum16(record_));
    return r;
}

DeviceEmulator::Reply DeviceEmulator::nextReply() {
    if (phase_ >= plan_.size()) {
        return Reply::Correct;
    }
    const Phase& p = plan_[phase_];
    // A count of 0 makes a phase last for good. With None for 2 and then Wrong for 1, the answers
    // are None, None, Wrong, and Correct from then on.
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
        // There is one slot, so a second late answer replaces one not yet queued.
        late_ = reply;
        return;
    case Reply::Wrong:
        // Inverting always changes the byte, and the sum is not recomputed, so a changed record
        // byte fails the readback check as well as the programming comparison.
        reply[wrongByte_] = static_cast<std::uint8_t>(~reply[wrongByte_]);
        break;
    case Reply::BadChecksum:
        // No carry into the high byte: 0xFF becomes 0x00, which still mismatches. The record bytes
        // stay intact, so ProgramDevice, which compares only those, still accepts this reply.
        reply[ReplySumAt + 1] = static_cast<std::uint8_t>(reply[ReplySumAt + 1] + 1);
        break;
    case Reply::Trailed: {
        // The correct reply goes first and the filler after it, so a caller that judges the last
        // pending report sees the filler.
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
