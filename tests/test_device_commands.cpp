// SPDX-License-Identifier: GPL-3.0-or-later
// Programming and readback against the device emulator, through the code
// that calls hidapi: budgets, waits, beeps, message texts and the order of
// drain, write, wait and read in every attempt.
#include "support/DeviceFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = JournalEntry::Kind;
using Reply = DeviceEmulator::Reply;
using Phase = DeviceEmulator::Phase;

enum class Command { Program, Read };

// Trace letters: 0 read with no report, R read with one, W write, S wait,
// B beep, M message box.
const std::string Answered = "0WSR0";  // drain, send, wait, reply, drain
// With no report received, no second drain follows the read. A late reply misses this read and
// shows up as an R in the first drain of the next attempt.
const std::string Unanswered = "0WS0"; // drain, send, wait, nothing

const TFlashConfig::Bytes TrainingRecord{0x05, 0xFF, 0x46, 0x02, 0x29, 0xE7, 0xD7, 0x18};
// A reply full of zeros still has to count as an answer and be loaded like any other record.
const TFlashConfig::Bytes ZeroRecord{};

// The cases fill this by position, so one that sets a late member has to spell out those before
// it.
struct Scenario {
    const char* name;
    Command command;
    // A phase is a kind of reply and the number of attempts it lasts, where 0 means all that
    // remain. With no plan, or after the last counted phase, the device answers correctly.
    std::vector<Phase> plan;
    std::string trace; // empty: not checked (flooding produces hundreds of reads)
    // Each attempt writes once and waits once, so this is also the expected number of sleeps.
    std::size_t writes;
    const char* message;
    bool beep;
    // When unset, the emulator keeps the record it has. A read that is expected to succeed must
    // set it, since the test dereferences it.
    std::optional<TFlashConfig::Bytes> deviceRecord{};
    bool flooding = false;
    // With -1 the device stays plugged in. With 1 it goes after the first write, and the remaining
    // attempts still write and count as unanswered.
    int unplugAfterWrites = -1;
    std::size_t wrongByte = 0; // the byte a Wrong reply inverts
};

// An operation gives up after 5 wrong answers or 11 unanswered attempts, counted apart and never
// refilled. Four wrong answers and then silence make 4 + 11 = 15 writes; five silent attempts, one
// wrong answer and silence again make 5 + 1 + 6 = 12. An attempt whose reply is followed by a
// stray report counts as a wrong answer, although the reply itself was right.
const Scenario Scenarios[] = {
    {"program_one_attempt", Command::Program, {}, Answered + "M", 1, ProgramSuccessText, false},
    {"program_echo_checksum_is_not_looked_at",
     Command::Program,
     {{Reply::BadChecksum, 0}},
     Answered + "M",
     1,
     ProgramSuccessText,
     false},
    {"program_silent_device",
     Command::Program,
     {{Reply::None, 0}},
     Repeat(Unanswered, 11) + "BM",
     11,
     NoResponseText,
     true},
    {"program_late_answers_are_discarded",
     Command::Program,
     {{Reply::Late, 0}},
     Unanswered + Repeat("R" + Unanswered, 10) + "BM",
     11,
     NoResponseText,
     true},
    {"program_wrong_echo_every_time",
     Command::Program,
     {{Reply::Wrong, 0}},
     Repeat(Answered, 5) + "BM",
     5,
     ProgramFailedText,
     true},
    {"program_wrong_last_byte_every_time",
     Command::Program,
     {{Reply::Wrong, 0}},
     Repeat(Answered, 5) + "BM",
     5,
     ProgramFailedText,
     true,
     {},
     false,
     -1,
     7},
    {"program_two_wrong_echoes_then_right",
     Command::Program,
     {{Reply::Wrong, 2}},
     Repeat(Answered, 3) + "M",
     3,
     ProgramSuccessText,
     false},
    {"program_unanswered_then_right",
     Command::Program,
     {{Reply::None, 10}},
     Repeat(Unanswered, 10) + Answered + "M",
     11,
     ProgramSuccessText,
     false},
    {"program_budgets_counted_apart",
     Command::Program,
     {{Reply::Wrong, 4}, {Reply::None, 0}},
     Repeat(Answered, 4) + Repeat(Unanswered, 11) + "BM",
     15,
     NoResponseText,
     true},
    {"program_no_reply_budget_not_refilled",
     Command::Program,
     {{Reply::None, 5}, {Reply::Wrong, 1}, {Reply::None, 0}},
     Repeat(Unanswered, 5) + Answered + Repeat(Unanswered, 6) + "BM",
     12,
     NoResponseText,
     true},
    {"program_flooding_device", Command::Program, {}, "", 5, ProgramFailedText, true, {}, true},
    {"program_unplugged_mid_operation",
     Command::Program,
     {},
     Repeat(Unanswered, 11) + "BM",
     11,
     NoResponseText,
     true,
     {},
     false,
     1},
    {"program_echo_followed_by_a_stray_report",
     Command::Program,
     {{Reply::Trailed, 1}},
     "0WSRR0" + Answered + "M",
     2,
     ProgramSuccessText,
     false},
    {"program_random_bytes",
     Command::Program,
     {{Reply::Noise, 0}},
     Repeat(Answered, 5) + "BM",
     5,
     ProgramFailedText,
     true},
    {"read_one_attempt",
     Command::Read,
     {},
     Answered + "M",
     1,
     ReadbackSuccessText,
     false,
     TrainingRecord},
    {"read_ten_zero_bytes",
     Command::Read,
     {},
     Answered + "M",
     1,
     ReadbackSuccessText,
     false,
     ZeroRecord},
    {"read_bad_checksum_every_time",
     Command::Read,
     {{Reply::BadChecksum, 0}},
     Repeat(Answered, 5) + "BM",
     5,
     ReadbackFailedText,
     true,
     TrainingRecord},
    {"read_wrong_record_then_right",
     Command::Read,
     {{Reply::Wrong, 4}},
     Repeat(Answered, 5) + "M",
     5,
     ReadbackSuccessText,
     false,
     TrainingRecord},
    {"read_reply_followed_by_a_stray_report",
     Command::Read,
     {{Reply::Trailed, 5}},
     Repeat("0WSRR0", 5) + "BM",
     5,
     ReadbackFailedText,
     true,
     TrainingRecord},
    {"read_silent_device",
     Command::Read,
     {{Reply::None, 0}},
     Repeat(Unanswered, 11) + "BM",
     11,
     NoResponseText,
     true,
     TrainingRecord},
    {"read_budgets_counted_apart",
     Command::Read,
     {{Reply::BadChecksum, 4}, {Reply::None, 0}},
     Repeat(Answered, 4) + Repeat(Unanswered, 11) + "BM",
     15,
     NoResponseText,
     true,
     TrainingRecord},
    {"read_flooding_device",
     Command::Read,
     {},
     "",
     5,
     ReadbackFailedText,
     true,
     TrainingRecord,
     true},
    {"read_unplugged_mid_operation",
     Command::Read,
     {},
     Repeat(Unanswered, 11) + "BM",
     11,
     NoResponseText,
     true,
     TrainingRecord,
     false,
     1},
    {"read_random_bytes",
     Command::Read,
     {{Reply::Noise, 0}},
     Repeat(Answered, 5) + "BM",
     5,
     ReadbackFailedText,
     true,
     TrainingRecord},
};

// Makes GoogleTest show the scenario's name instead of the bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

// Holds no state: each test builds its own DeviceHarness, so emulator and journal start afresh for
// every scenario.
class DeviceCommand : public ::testing::TestWithParam<Scenario> {};

TEST_P(DeviceCommand, EndsWithOneMessageBoxWithinItsBudgets) {
    const Scenario& s = GetParam();
    DeviceHarness h;
    h.open();
    h.emulator.setReplyPlan(s.plan);
    h.emulator.setFlooding(s.flooding);
    h.emulator.unplugAfterWrites(s.unplugAfterWrites);
    h.emulator.setWrongByte(s.wrongByte);
    if (s.deviceRecord) {
        h.emulator.setRecord(*s.deviceRecord);
    }
    // Taken just before the command, to show later that a program command or a failed read leaves
    // the record alone.
    const TFlashConfig::Bytes before = FlashConfig.bytes();

    if (s.command == Command::Program) {
        ProgramDevice(h.services);
    } else {
        ReadDevice(h.services);
    }

    if (!s.trace.empty()) {
        EXPECT_EQ(h.journal.trace(), s.trace);
    }
    EXPECT_EQ(h.journal.writes().size(), s.writes);
    EXPECT_EQ(h.journal.messages(), std::vector<std::string>{s.message});
    EXPECT_EQ(h.journal.count(Kind::Beep), s.beep ? 1 : 0);
    if (s.beep) {
        const std::string t = h.journal.trace();
        EXPECT_EQ(t.substr(t.size() - 2), "BM") << "the beep comes right before its box";
    }
    // Each message is followed by its wait: 200 ms after a program message,
    // 50 ms after a read request.
    const int wait = s.command == Command::Program ? 200 : 50;
    // The parentheses matter: they make s.writes copies of the wait, while braces would ask for a
    // list of two elements.
    EXPECT_EQ(h.journal.sleeps(), std::vector<int>(s.writes, wait));

    // The message is wrapped in a string so that the texts are compared, not their addresses.
    const bool loaded = s.command == Command::Read && std::string(s.message) == ReadbackSuccessText;
    if (loaded) {
        // A list with exactly one entry also shows that the readback handler was called once and
        // no more.
        EXPECT_EQ(FlashConfig.bytes(), *s.deviceRecord);
        EXPECT_EQ(h.readbackHandlerSaw, std::vector<TFlashConfig::Bytes>{*s.deviceRecord})
            << "the record is replaced before the controls are told";
    } else {
        EXPECT_EQ(FlashConfig.bytes(), before);
        EXPECT_TRUE(h.readbackHandlerSaw.empty());
    }
}

// The scenario names consist of letters, digits and underscores, so they can serve as test names
// unchanged.
INSTANTIATE_TEST_SUITE_P(Scenarios, DeviceCommand, ::testing::ValuesIn(Scenarios),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DeviceCommandBytes, ProgramMessageOfTheInitialRecord) {
    DeviceHarness h;
    h.open();
    ProgramDevice(h.services);
    ASSERT_FALSE(h.journal.writes().empty());
    const auto w = h.journal.writes()[0];
    // hidapi expects the report ID in front of the data, 0 for a device without numbered reports,
    // so 64 bytes of data make a buffer of 65.
    ASSERT_EQ(w.size(), 65u);
    EXPECT_EQ(w[0], 0);
    std::vector<std::uint8_t> expected =
        Bytes({0xEB, 0x20, 0x85, 0x01, 0x50, 0x00, 0x29, 0xE7, 0xD7, 0x18});
    // Two leading bytes, the eight of the record, 20 zeros and a two-byte sum make up the 32. The
    // sum runs over everything before it, high byte first: 0xEB + 0x20 + 0x85 + 0x01 + 0x50 + 0x29
    // + 0xE7 + 0xD7 + 0x18 = 0x03E0.
    expected.insert(expected.end(), 20, 0x00);
    expected.push_back(0x03);
    expected.push_back(0xE0);
    EXPECT_EQ(MessageOf(w, 32), expected);
    EXPECT_EQ(h.emulator.record(), InitialFlashConfigBytes) << "the device stored it";
}

TEST(DeviceCommandBytes, ProgramSendsTheRecordAsItStandsAndItsSum) {
    DeviceHarness h;
    h.open();
    FlashConfig.setBytes(TrainingRecord);
    ProgramDevice(h.services);
    ASSERT_EQ(h.journal.writes().size(), 1u);
    const auto m = MessageOf(h.journal.writes()[0], 32);
    // 0x10B + 0x05 + 0xFF + 0x46 + 0x02 + 0x29 + 0xE7 + 0xD7 + 0x18 = 0x0456
    EXPECT_EQ(m[2], 0x05);
    EXPECT_EQ(m[30], 0x04);
    EXPECT_EQ(m[31], 0x56);
    EXPECT_EQ(h.journal.messages(), std::vector<std::string>{ProgramSuccessText});
}

TEST(DeviceCommandBytes, EveryReadRequestIsTheSame32Bytes) {
    DeviceHarness h;
    h.open();
    // A bad checksum every time uses up the whole budget of wrong answers, which gives five
    // requests to compare.
    h.emulator.setReplyPlan({{Reply::BadChecksum, 0}});
    ReadDevice(h.services);
    std::vector<std::uint8_t> expected = Bytes({0xEC, 0x20});
    // The sum covers this filler as well: 0xEC + 0x20 + 28 * 0x55 = 0x0A58.
    expected.insert(expected.end(), 28, 0x55);
    expected.push_back(0x0A);
    expected.push_back(0x58);
    const auto writes = h.journal.writes();
    ASSERT_EQ(writes.size(), 5u);
    for (const auto& w : writes) {
        EXPECT_EQ(MessageOf(w, 32), expected);
    }
}

TEST(DeviceCommandOrder, AStaleReportIsDrainedBeforeTheMessageIsSent) {
    DeviceHarness h;
    h.open();
    // A correct-looking echo left pending from earlier must not count as
    // the reply of a device that has gone silent.
    DeviceEmulator::Report stale{};
    // Program success depends on the first eight bytes of a reply, so a report that begins with
    // the current record would pass as an echo if it were read after the send.
    std::copy(InitialFlashConfigBytes.begin(), InitialFlashConfigBytes.end(), stale.begin());
    h.emulator.queueReport(stale);
    h.emulator.setReplyPlan({{Reply::None, 0}});
    ProgramDevice(h.services);
    // The drained stale report, then a silent device's attempts. Appended,
    // not prefixed: GCC 12 at -O3 warns (-Wrestrict) about the insert that
    // prefixing a temporary string compiles to.
    std::string expected = "R";
    expected += Repeat(Unanswered, 11) + "BM";
    EXPECT_EQ(h.journal.trace(), expected);
    EXPECT_EQ(h.journal.messages(), std::vector<std::string>{NoResponseText});
}

TEST(DeviceCommands, ProgramEchoIsComparedOnAllEightBytesAndNoMore) {
    // A device that always gets byte i of its echo wrong: any of the record's
    // eight bytes fails every attempt, a byte after them is not looked at.
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        DeviceHarness h;
        h.open();
        h.emulator.setReplyPlan({{Reply::Wrong, 0}});
        h.emulator.setWrongByte(i);
        ProgramDevice(h.services);
        // Bytes 0 to 7 belong to the record and use up the five wrong answers; with 8 and 9 the
        // first echo is accepted.
        const bool inRecord = i < TFlashConfig::Size;
        EXPECT_EQ(h.journal.writes().size(), inRecord ? 5u : 1u);
        EXPECT_EQ(h.journal.messages(),
                  std::vector<std::string>{inRecord ? ProgramFailedText : ProgramSuccessText});
        EXPECT_EQ(h.journal.count(Kind::Beep), inRecord ? 1 : 0);
    }
}

// Changes the record during the first wait, as if the user had edited it.
class EditDuringFirstWait final : public PlatformServices {
public:
    // Only a reference is kept, so the wrapped services must outlive this object.
    explicit EditDuringFirstWait(PlatformServices& inner) : inner_(inner) {}
    void Sleep(unsigned ms) override {
        // The post-increment makes the condition true on the first call alone. By then the first
        // message has been sent, so the edit can reach the second one at the earliest.
        if (sleeps_++ == 0) {
            FlashConfig.RxGainPct = 60;
        }
        inner_.Sleep(ms);
    }
    void MessageBeep() override { inner_.MessageBeep(); }
    void ShowMessage(const std::string& text) override { inner_.ShowMessage(text); }

private:
    PlatformServices& inner_;
    int sleeps_ = 0;
};

TEST(DeviceCommands, ProgramMessageIsRebuiltFromTheRecordAtEveryAttempt) {
    DeviceHarness h;
    h.open();
    // One wrong echo forces a second attempt, without which the edited record would never be sent.
    h.emulator.setReplyPlan({{Reply::Wrong, 1}});
    EditDuringFirstWait editing(h.platform);
    const DeviceServices services{h.link, editing, {}};
    ProgramDevice(services);

    const auto writes = h.journal.writes();
    ASSERT_EQ(writes.size(), 2u);
    // Index 4 is two leading bytes plus the record's third byte, RxGainPct: 80 before the edit and
    // 60 after it.
    EXPECT_EQ(MessageOf(writes[0], 32)[4], 80);
    EXPECT_EQ(MessageOf(writes[1], 32)[4], 60);
    // The echo is compared with the record of that attempt.
    EXPECT_EQ(h.journal.messages(), std::vector<std::string>{ProgramSuccessText});
    // The device ends up with the edited record, the one carried by the message it echoed
    // correctly.
    EXPECT_EQ(h.emulator.record(), FlashConfig.bytes());
}

} // namespace
