// SPDX-License-Identifier: GPL-3.0-or-later
// A Tarnel device in software, standing where hidapi stands. It keeps an
// 8-byte configuration record, answers the program message with the record
// it stored and the read request with its record plus the record's 16-bit
// sum (high byte first), takes the start-up command and the servo data
// message without answering, and can be told to misbehave.
#pragma once

#include "HidApi.h"
#include "HidLink.h"
#include "Protocol.h"
#include "Records.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <vector>

class DeviceEmulator final : public HidApi {
public:
    using Report = std::array<std::uint8_t, ReportSize>;
    using ServoWords = std::array<std::uint16_t, ServoWordCount>;

    // How the device answers a program message or a read request.
    enum class Reply {
        Correct,
        None,        // never answers
        Late,        // the answer arrives only after the next read has found nothing
        Wrong,       // the answer has one byte inverted (byte 0 unless told)
        BadChecksum, // the answer's 16-bit sum is off by one
        Noise,       // 64 random bytes
        Trailed,     // the right answer, then a stray report of 0xA5 bytes
    };
    struct Phase {
        Reply reply;
        int count; // replies this phase lasts; 0 means for ever
    };

    DeviceEmulator();

    // The phases are used in order, one reply at a time; after the last one
    // the device answers correctly.
    void setReplyPlan(std::vector<Phase> plan);
    // Which byte of its answer a Wrong reply inverts.
    void setWrongByte(std::size_t index) { wrongByte_ = index % ReportSize; }
    // Every read returns a report, without end.
    void setFlooding(bool flooding) { flooding_ = flooding; }
    // The device is removed after this many writes reached it: later writes
    // and reads fail as hidapi's do for an unplugged device.
    void unplugAfterWrites(int writes) { unplugAfter_ = writes; }
    void setAttached(bool attached) { attached_ = attached; }
    // Attached, but opening it fails (no permission on its node).
    void setAccessDenied(bool denied) { accessDenied_ = denied; }
    // A read with nothing pending blocks for its whole timeout, as hidapi's
    // does. Off for tests that should not wait; on for the demo and benchmark.
    void setBlockWhenIdle(bool block) { blockWhenIdle_ = block; }

    void setRecord(const TFlashConfig::Bytes& record) { record_ = record; }
    const TFlashConfig::Bytes& record() const { return record_; }
    // An input report waiting to be read, as if the device had sent it.
    void queueReport(const Report& report) { pending_.push_back(report); }
    // The serial rate of the last start-up command, the words of the last
    // servo data message.
    std::optional<std::uint32_t> serialRate() const { return serialRate_; }
    std::optional<ServoWords> servoWords() const { return servoWords_; }

    hid_device* open(std::uint16_t vendorId, std::uint16_t productId) override;
    int write(hid_device* device, const unsigned char* data, std::size_t length) override;
    int read_timeout(hid_device* device, unsigned char* data, std::size_t length,
                     int milliseconds) override;
    bool present(std::uint16_t vendorId, std::uint16_t productId) override;

private:
    hid_device* handle() { return reinterpret_cast<hid_device*>(this); }
    bool gone() const { return !attached_ || (unplugAfter_ >= 0 && writes_ >= unplugAfter_); }
    void receive(std::span<const std::uint8_t, ReportSize> report);
    void answer(Report reply);
    Report recordReply() const;
    Reply nextReply();

    TFlashConfig::Bytes record_;
    std::deque<Report> pending_;
    std::optional<Report> late_;
    std::vector<Phase> plan_;
    std::size_t phase_ = 0;
    int usedInPhase_ = 0;
    std::size_t wrongByte_ = 0;
    bool flooding_ = false;
    std::uint8_t floodCounter_ = 0;
    int unplugAfter_ = -1;
    int writes_ = 0;
    bool attached_ = true;
    bool accessDenied_ = false;
    bool blockWhenIdle_ = false;
    std::mt19937 random_{1};
    std::optional<std::uint32_t> serialRate_;
    std::optional<ServoWords> servoWords_;
};
