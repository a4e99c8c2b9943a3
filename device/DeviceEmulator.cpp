#include "DeviceEmulator.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr std::uint16_t VendorId = 0x16D0;
constexpr std::uint16_t ProductId = 0x046B;

// A message is valid when its length byte fits a report and its trailing sum
// (one or two bytes, as the code prescribes) matches.
bool SumMatches(const std::uint8_t* m, std::size_t length, int sumBytes) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + sumBytes < length; ++i) {
        sum += m[i];
    }
    if (sumBytes == 1) {
        return m[length - 1] == (sum & 0xFF);
    }
    return m[length - 2] == ((sum >> 8) & 0xFF) && m[length - 1] == (sum & 0xFF);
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
    receive(data + 1);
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
    const std::size_t n = std::min(length, report.size());
    std::memcpy(data, report.data(), n);
    return static_cast<int>(n);
}

void DeviceEmulator::receive(const std::uint8_t* m) {
    const std::uint8_t code = m[0];
    const std::size_t length = m[1];
    if (length < 3 || length > 64) {
        return;
    }
    if (code == 0xFE && length == 8 && m[2] == 0x14 && SumMatches(m, length, 1)) {
        serialRate_ = static_cast<std::uint32_t>(m[3] | m[4] << 8 | m[5] << 16 |
                                                 static_cast<std::uint32_t>(m[6]) << 24);
    } else if (code == 0x03 && length == 17 && SumMatches(m, length, 1)) {
        std::array<std::uint16_t, 7> words{};
        for (std::size_t k = 0; k < words.size(); ++k) {
            words[k] = static_cast<std::uint16_t>(m[2 + 2 * k] << 8 | m[3 + 2 * k]);
        }
        servoWords_ = words;
    } else if (code == 0xEB && length == 32 && SumMatches(m, length, 2)) {
        std::copy(m + 2, m + 10, record_.begin());
        answer(recordReply());
    } else if (code == 0xEC && length == 32 && SumMatches(m, length, 2) &&
               std::all_of(m + 2, m + 30, [](std::uint8_t b) { return b == 0x55; })) {
        answer(recordReply());
    }
}

DeviceEmulator::Report DeviceEmulator::recordReply() const {
    Report r{};
    std::copy(record_.begin(), record_.end(), r.begin());
    unsigned sum = 0;
    for (std::uint8_t b : record_) {
        sum += b;
    }
    r[8] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
    r[9] = static_cast<std::uint8_t>(sum & 0xFF);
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
