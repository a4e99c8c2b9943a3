// SPDX-License-Identifier: GPL-3.0-or-later
// Programming and readback against a device that answers with whatever the
// fuzz input says: any report bytes, any number of reports per read, gaps,
// read errors, short reports. The waits, the beep and the message box are a
// recording fake, so nothing sleeps.
//
// Input: byte 0: bit 0 clear programs, set reads back; bit 1 set leaves a
// reply in the receive buffer beforehand that would pass the check (it must
// not count: no report came for it). Bytes 1-8: FlashConfig. Then one step
// per read the link makes, in order: a control byte b, and for some kinds
// report bytes:
//   b & 3 == 0: no report (b & 4: the read fails, as for an unplugged device)
//   b & 3 == 1: a report whose bytes 0-9 are the next 10 input bytes
//   b & 3 == 2: the next 8 input bytes followed by their 16-bit sum
//   b & 3 == 3: the record of the last program message sent, with its sum
// and b >> 2 is the report's length (0 for a full 64-byte one). When the
// input is used up, every read finds nothing.
//
// Checked, from the journal of everything the link did: each attempt drains
// pending reports, sends one well-formed message, waits once and reads; the
// reply judged is the last report pending after the wait; the two budgets
// decide when the operation ends; it ends with exactly one message box, a
// failure's preceded by exactly one beep and a success's by none; at most
// 15 messages go out; only a reply that passes its check changes FlashConfig
// (readback), and programming never does.
#include "ByteSum.h"
#include "HidApi.h"
#include "HidLink.h"
#include "Platform.h"
#include "Records.h"
#include "Zel_comm.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Report = std::array<std::uint8_t, ReportSize>;

struct Event {
    enum class Kind { Write, Read, Sleep, Beep, Message, Readback };
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    int result = 0;                // read: what hidapi returned
    unsigned milliseconds = 0;     // sleep
    std::vector<std::uint8_t> out; // write: the bytes handed to hidapi
    Report in{};                   // read: the report as the link places it
    std::string text;              // message box
    TFlashConfig::Bytes config{};  // readback handler: FlashConfig as it saw it
};

std::vector<Event> Journal;

class RecordingPlatform final : public PlatformServices {
public:
    void Sleep(unsigned milliseconds) override {
        Event e{Event::Kind::Sleep};
        e.milliseconds = milliseconds;
        Journal.push_back(e);
    }
    void MessageBeep() override { Journal.push_back(Event(Event::Kind::Beep)); }
    void ShowMessage(const std::string& text) override {
        Event e{Event::Kind::Message};
        e.text = text;
        Journal.push_back(e);
    }
};

// The record's 16-bit sum after it, where a readback reply carries it.
void PutRecordSum(Report& r) {
    PutHighFirst(std::span(r).subspan<TFlashConfig::Size, 2>(),
                 Sum16(std::span(r).first<TFlashConfig::Size>()));
}

// The device, reading its answers off the fuzz input.
class ScriptedDevice final : public HidApi {
public:
    ScriptedDevice(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    hid_device* open(std::uint16_t, std::uint16_t) override {
        return reinterpret_cast<hid_device*>(this);
    }
    bool present(std::uint16_t, std::uint16_t) override { return true; }

    int write(hid_device*, const unsigned char* data, std::size_t length) override {
        Event e{Event::Kind::Write};
        e.out.assign(data, data + length);
        Journal.push_back(e);
        if (length > 10 && data[1] == 0xEB) {
            std::memcpy(lastRecord_.data(), data + 3, lastRecord_.size());
        }
        return static_cast<int>(length);
    }

    int read_timeout(hid_device*, unsigned char* data, std::size_t length, int) override {
        Event e{Event::Kind::Read};
        if (pos_ >= size_) {
            Journal.push_back(e);
            return 0;
        }
        const std::uint8_t b = data_[pos_++];
        Report r{};
        switch (b & 3) {
        case 0:
            e.result = (b & 4) != 0 ? -1 : 0;
            Journal.push_back(e);
            return e.result;
        case 1:
            for (std::size_t i = 0; i < 10; ++i) {
                r[i] = next();
            }
            break;
        case 2:
            for (std::size_t i = 0; i < 8; ++i) {
                r[i] = next();
            }
            PutRecordSum(r);
            break;
        default:
            std::copy(lastRecord_.begin(), lastRecord_.end(), r.begin());
            PutRecordSum(r);
            break;
        }
        const std::size_t n = std::min<std::size_t>((b >> 2) == 0 ? ReportSize : b >> 2, length);
        std::memcpy(data, r.data(), n);
        // What the link must make of it: the report, then zeros.
        std::fill(r.begin() + static_cast<std::ptrdiff_t>(n), r.end(), 0);
        e.result = static_cast<int>(n);
        e.in = r;
        Journal.push_back(e);
        return e.result;
    }

private:
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    TFlashConfig::Bytes lastRecord_{};
};

struct Run {
    bool readback = false;
    TFlashConfig::Bytes config{};
    Report staleBuffer{};
};

std::string Describe(const Event& e) {
    char b[64];
    switch (e.kind) {
    case Event::Kind::Write:
        std::snprintf(b, sizeof b, "write %02X", e.out.size() > 1 ? e.out[1] : 0);
        return b;
    case Event::Kind::Read:
        if (e.result <= 0) {
            return e.result < 0 ? "read error" : "read nothing";
        }
        std::snprintf(b, sizeof b, "read %d: %02X %02X %02X %02X %02X %02X %02X %02X | %02X %02X",
                      e.result, e.in[0], e.in[1], e.in[2], e.in[3], e.in[4], e.in[5], e.in[6],
                      e.in[7], e.in[8], e.in[9]);
        return b;
    case Event::Kind::Sleep:
        return "sleep " + std::to_string(e.milliseconds);
    case Event::Kind::Beep:
        return "beep";
    case Event::Kind::Message:
        return "message \"" + e.text + "\"";
    case Event::Kind::Readback:
        return "readback handler";
    }
    return "?";
}

[[noreturn]] void Fail(const Run& run, std::size_t at, const char* what) {
    std::fprintf(stderr, "device: %s (%s, at event %zu)\n  FlashConfig before:", what,
                 run.readback ? "readback" : "programming", at);
    for (auto x : run.config) {
        std::fprintf(stderr, " %02X", x);
    }
    std::fprintf(stderr, "\n");
    for (std::size_t i = 0; i < Journal.size(); ++i) {
        std::fprintf(stderr, "  %3zu %s\n", i, Describe(Journal[i]).c_str());
    }
    std::abort();
}

// The one message an attempt sends, as the link hands it to hidapi.
void CheckMessage(const Run& run, std::size_t at, const std::vector<std::uint8_t>& out) {
    if (out.size() != ReportSize + 1 || out[0] != 0) {
        Fail(run, at, "a write is not one 64-byte report without a report number");
    }
    const std::uint8_t* m = out.data() + 1;
    std::array<std::uint8_t, ConfigMessageSize> expected{};
    expected[0] = run.readback ? 0xEC : 0xEB;
    expected[1] = 0x20;
    if (run.readback) {
        std::fill(expected.begin() + 2, expected.begin() + 30, 0x55);
    } else {
        // Programming never changes FlashConfig, so every attempt sends it.
        std::copy(run.config.begin(), run.config.end(), expected.begin() + 2);
    }
    PutHighFirst(std::span(expected).last<2>(),
                 Sum16(std::span(expected).first<ConfigMessageSize - 2>()));
    if (!std::equal(expected.begin(), expected.end(), m) ||
        std::any_of(m + ConfigMessageSize, m + ReportSize, [](std::uint8_t x) { return x != 0; })) {
        Fail(run, at, "the message sent is not the program message or the read request");
    }
}

bool Passes(const Run& run, const Report& reply) {
    if (run.readback) {
        return Sum16(std::span(reply).first<TFlashConfig::Size>()) ==
               GetHighFirst(std::span(reply).subspan<TFlashConfig::Size, 2>());
    }
    return std::equal(run.config.begin(), run.config.end(), reply.begin());
}

// Walks the journal along the command's rules: where each attempt must end,
// which reply is judged and what the operation must leave behind.
class JournalWalk {
public:
    explicit JournalWalk(const Run& run) : run_(run) {}

    void check() {
        while (attempt()) {
        }
        const Report buffer = last_ ? *last_ : run_.staleBuffer;
        if (!std::equal(buffer.begin(), buffer.end(), ReceiveBuffer)) {
            fail("the receive buffer does not hold the last report read");
        }
    }

private:
    [[noreturn]] void fail(const char* what) const { Fail(run_, at_, what); }
    bool is(Event::Kind k) const { return at_ < events_.size() && events_[at_].kind == k; }

    // One attempt; false when the operation ended with it.
    bool attempt() {
        sendAndWait();
        if (!is(Event::Kind::Read)) {
            fail("no read after the wait");
        }
        const Event& first = events_[at_++];
        if (first.result <= 0) {
            if (noReply_ == 0) {
                endFailed(NoResponseText);
                return false;
            }
            --noReply_;
            return true;
        }
        last_ = first.in;
        const Report judged = *drain(first.in);
        if (Passes(run_, judged)) {
            accept(judged);
            return false;
        }
        if (is(Event::Kind::Readback) || is(Event::Kind::Message)) {
            fail("a reply that fails its check was accepted");
        }
        if (--attempts_ == 0) {
            endFailed(run_.readback ? ReadbackFailedText : ProgramFailedText);
            return false;
        }
        return true;
    }

    // Drain, one message, one wait of the command's length.
    void sendAndWait() {
        drain({});
        if (!is(Event::Kind::Write)) {
            fail("an attempt does not send its message after the drain");
        }
        CheckMessage(run_, at_, events_[at_].out);
        ++at_;
        if (++writes_ > 15) {
            fail("more than 15 messages in one operation");
        }
        const unsigned wait = run_.readback ? ReadWaitMs : ProgramWaitMs;
        if (!is(Event::Kind::Sleep) || events_[at_].milliseconds != wait) {
            fail("no wait of the command's length after sending");
        }
        ++at_;
    }

    // Reads until one finds nothing or the drain limit; returns the last
    // report read, or `judged` when none came.
    std::optional<Report> drain(std::optional<Report> judged) {
        for (int k = 0; k < DrainLimit; ++k) {
            if (!is(Event::Kind::Read)) {
                fail("a drain stopped while reports were pending");
            }
            const Event& e = events_[at_++];
            if (e.result <= 0) {
                break;
            }
            judged = e.in;
            last_ = e.in;
        }
        return judged;
    }

    void accept(const Report& judged) {
        if (!is(run_.readback ? Event::Kind::Readback : Event::Kind::Message)) {
            fail("a reply that passes its check was not accepted");
        }
        if (run_.readback) {
            if (!std::equal(events_[at_].config.begin(), events_[at_].config.end(),
                            judged.begin())) {
                fail("a passing readback did not load its 8 bytes into FlashConfig");
            }
            ++at_;
        }
        end(false, run_.readback ? ReadbackSuccessText : ProgramSuccessText);
        TFlashConfig::Bytes expected = run_.config;
        if (run_.readback) {
            std::copy(judged.begin(), judged.begin() + 8, expected.begin());
        }
        if (FlashConfig.bytes() != expected) {
            fail(run_.readback ? "FlashConfig is not the record read back"
                               : "programming changed FlashConfig");
        }
    }

    void endFailed(const char* text) {
        end(true, text);
        if (FlashConfig.bytes() != run_.config) {
            fail("an operation that failed changed FlashConfig");
        }
    }

    // The message box, after a beep for a failure, and nothing after it.
    void end(bool failed, const char* text) {
        if (failed) {
            if (!is(Event::Kind::Beep)) {
                fail("a failure without a beep right before its message box");
            }
            ++at_;
        }
        if (!is(Event::Kind::Message) || events_[at_].text != text) {
            fail("the operation does not end with its message box");
        }
        ++at_;
        if (at_ != events_.size()) {
            fail("something happened after the message box");
        }
    }

    const Run& run_;
    const std::vector<Event>& events_ = Journal;
    std::size_t at_ = 0;
    std::optional<Report> last_; // the last report any read brought
    int noReply_ = NoReplyBudget;
    int attempts_ = AttemptBudget;
    int writes_ = 0;
};

// The plain outcome, apart from the walk: one box, beeps by outcome,
// FlashConfig by outcome.
void CheckOutcome(const Run& run) {
    int boxes = 0;
    int beeps = 0;
    int writes = 0;
    std::string text;
    for (const Event& e : Journal) {
        boxes += e.kind == Event::Kind::Message ? 1 : 0;
        beeps += e.kind == Event::Kind::Beep ? 1 : 0;
        writes += e.kind == Event::Kind::Write ? 1 : 0;
        if (e.kind == Event::Kind::Message) {
            text = e.text;
        }
    }
    if (boxes != 1) {
        Fail(run, Journal.size(), "not exactly one message box");
    }
    const bool success = text == ProgramSuccessText || text == ReadbackSuccessText;
    if (beeps != (success ? 0 : 1)) {
        Fail(run, Journal.size(), "a success beeped, or a failure did not beep exactly once");
    }
    if (writes > 15) {
        Fail(run, Journal.size(), "more than 15 messages in one operation");
    }
    if ((FlashConfig.bytes() != run.config) && !(run.readback && success)) {
        Fail(run, Journal.size(), "FlashConfig changed without a passing readback");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto at = [&](std::size_t k) -> std::uint8_t { return k < size ? data[k] : 0; };
    Run run;
    run.readback = (at(0) & 1) != 0;
    for (std::size_t k = 0; k < run.config.size(); ++k) {
        run.config[k] = at(1 + k);
    }
    if ((at(0) & 2) != 0) {
        // A stale reply that would pass, left by an earlier command.
        std::copy(run.config.begin(), run.config.end(), run.staleBuffer.begin());
        PutRecordSum(run.staleBuffer);
    }
    const std::size_t script = std::min<std::size_t>(size, 9);

    Journal.clear();
    FlashConfig.setBytes(run.config);
    std::memset(ReceiveBuffer, 0, sizeof ReceiveBuffer);
    std::copy(run.staleBuffer.begin(), run.staleBuffer.end(), ReceiveBuffer);

    ScriptedDevice device(data + script, size - script);
    HidLink link(device, 0);
    RecordingPlatform platform;
    const DeviceServices services{link, platform, [] {
                                      Event e{Event::Kind::Readback};
                                      e.config = FlashConfig.bytes();
                                      Journal.push_back(e);
                                  }};
    link.Find(DeviceVendorId, DeviceProductId);

    if (run.readback) {
        ReadDevice(services);
    } else {
        ProgramDevice(services);
    }

    CheckOutcome(run);
    JournalWalk(run).check();
    return 0;
}
