// SPDX-License-Identifier: GPL-3.0-or-later
// The link and the framing: reports as hidapi sees them, drains, the framed
// command and the connection step of start-up.
#include "support/DeviceFixtures.h"
#include "support/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using Kind = JournalEntry::Kind;

DeviceEmulator::Report ReportOf(std::uint8_t first) {
    DeviceEmulator::Report r{};
    r.fill(first);
    return r;
}

TEST(DeviceLink, WriteReportsSplitsIntoFullReportsWithReportIdZero) {
    DeviceHarness h;
    h.open();
    std::uint8_t message[70];
    for (int i = 0; i < 70; ++i) {
        message[i] = static_cast<std::uint8_t>(i + 1);
    }
    WriteReports(h.link, message);

    const auto writes = h.journal.writes();
    ASSERT_EQ(writes.size(), 2u);
    for (const auto& w : writes) {
        ASSERT_EQ(w.size(), 65u);
        EXPECT_EQ(w[0], 0) << "report ID";
    }
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(writes[0][1 + i], i + 1);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(writes[1][1 + i], 65 + i);
    }
    EXPECT_EQ(h.journal.trace(), "WW") << "writing reads nothing";

    h.journal.clear();
    WriteReports(h.link, std::span(message).first(0));
    EXPECT_TRUE(h.journal.entries.empty());
}

TEST(DeviceLink, SendCommandDrainsThenWritesTheFramedMessage) {
    DeviceHarness h;
    h.open();
    h.emulator.queueReport(ReportOf(0x77));
    const std::uint8_t data[] = {1, 2, 3};
    SendCommand(h.link, 0x10, 0x20, data);

    EXPECT_EQ(h.journal.trace(), "R0W");
    ASSERT_EQ(h.journal.writes().size(), 1u);
    EXPECT_EQ(MessageOf(h.journal.writes()[0], 7), Bytes({0x10, 0x07, 0x20, 1, 2, 3, 0x3D}));
}

TEST(DeviceLink, DrainKeepsTheLastReportAndAReadOfNothingLeavesTheBufferAlone) {
    DeviceHarness h;
    h.open();
    h.emulator.queueReport(ReportOf(0x11));
    h.emulator.queueReport(ReportOf(0x22));
    h.emulator.queueReport(ReportOf(0x33));
    DrainReports(h.link);
    EXPECT_EQ(h.journal.trace(), "RRR0");
    EXPECT_EQ(ReceiveBuffer[0], 0x33);
    EXPECT_EQ(ReceiveBuffer[63], 0x33);
    EXPECT_EQ(ReceiveBuffer[64], 0) << "a report fills 64 bytes, not the whole buffer";

    ReceiveBuffer[0] = 0x99;
    EXPECT_EQ(h.link.Read(std::span(ReceiveBuffer).first<ReportSize>()), 0);
    EXPECT_EQ(ReceiveBuffer[0], 0x99);
    // A read waits a few milliseconds for a report: long enough to catch one
    // under way, short enough that the two empty reads that end an
    // attempt's drains add at most 10 ms to the 50 ms of a read attempt.
    EXPECT_GE(h.journal.entries.back().argument, 1);
    EXPECT_LE(h.journal.entries.back().argument, 5);
}

TEST(DeviceLink, DrainEmptiesTheLargestBacklogAQueueHolds) {
    // 64 reports queued by the system, plus the one a pending read may
    // already hold on Windows.
    DeviceHarness h;
    h.open();
    for (int i = 1; i <= 65; ++i) {
        h.emulator.queueReport(ReportOf(static_cast<std::uint8_t>(i)));
    }
    DrainReports(h.link);
    EXPECT_EQ(h.journal.trace(), Repeat("R", 65) + "0");
    EXPECT_EQ(ReceiveBuffer[0], 65);
}

TEST(DeviceLink, DrainEndsForADeviceThatNeverStopsSending) {
    DeviceHarness h;
    h.open();
    h.emulator.setFlooding(true);
    DrainReports(h.link);
    EXPECT_EQ(h.journal.count(Kind::Read), DrainLimit);
}

TEST(DeviceLink, ErrorsOfAnUnpluggedDeviceCountAsNoReport) {
    DeviceHarness h;
    h.open();
    h.emulator.queueReport(ReportOf(0x44));
    h.emulator.setAttached(false);
    ReceiveBuffer[0] = 0x5A;
    EXPECT_EQ(h.link.Read(std::span(ReceiveBuffer).first<ReportSize>()), 0);
    EXPECT_EQ(ReceiveBuffer[0], 0x5A);
    const std::uint8_t report[ReportSize] = {};
    h.link.Write(report);
    ASSERT_EQ(h.journal.entries.size(), 2u);
    EXPECT_EQ(h.journal.entries[0].result, -1);
    EXPECT_EQ(h.journal.entries[1].result, -1);
}

TEST(DeviceLink, ALinkWithoutDeviceTouchesNothing) {
    DeviceHarness h;
    h.emulator.setAttached(false);
    EXPECT_EQ(h.link.Find(DeviceVendorId, DeviceProductId), 0);
    h.journal.clear();
    DrainReports(h.link);
    SendServoData(h.link);
    EXPECT_TRUE(h.journal.entries.empty());
}

// Records what the connection step does to the window, in order, and how
// many reports had been written to the device at each step.
class RecordingView final : public ConnectionView {
public:
    explicit RecordingView(const Journal* journal = nullptr) : journal_(journal) {}
    void SetStatusText(const std::string& t) override { record("text:" + t); }
    void SetStatusHint(const std::string& h) override {
        hint = h;
        record(h.empty() ? "hint:none" : "hint:set");
    }
    void SetProgramEnabled(bool e) override { record(e ? "program:on" : "program:off"); }
    void SetReadEnabled(bool e) override { record(e ? "read:on" : "read:off"); }
    std::vector<std::string> calls;
    std::vector<int> writesBefore;
    std::string hint;

private:
    void record(std::string call) {
        calls.push_back(std::move(call));
        writesBefore.push_back(journal_ != nullptr ? journal_->count(JournalEntry::Kind::Write)
                                                   : -1);
    }
    const Journal* journal_;
};

TEST(DeviceConnect, PresentDeviceGetsTheStartupCommandAndBothButtons) {
    DeviceHarness h;
    h.emulator.queueReport(ReportOf(0x01)); // left over from before the panel started
    RecordingView view(&h.journal);
    ConnectDevice(h.link, view);

    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"text:  Connected", "hint:none", "program:on", "read:on"}));
    // The status text comes before the start-up command, the buttons after it.
    EXPECT_EQ(view.writesBefore, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(h.journal.trace(), "R0W") << "drain, one write, nothing read after it";
    // Opened at the first try, as vendor 0x16D0, product 0x046B: nothing is
    // enumerated to explain a failure.
    ASSERT_EQ(h.journal.count(Kind::Open), 1);
    EXPECT_EQ(h.journal.entries[0].kind, Kind::Open);
    EXPECT_EQ(h.journal.entries[0].argument, 0x16D0 << 16 | 0x046B);
    EXPECT_EQ(h.journal.count(Kind::Present), 0);
    EXPECT_FALSE(h.link.accessDenied());
    ASSERT_EQ(h.journal.writes().size(), 1u);
    EXPECT_EQ(MessageOf(h.journal.writes()[0], 8),
              Bytes({0xFE, 0x08, 0x14, 0x00, 0xC2, 0x01, 0x00, 0xDD}));
    EXPECT_EQ(h.emulator.serialRate(), 115200u);
}

TEST(DeviceEmulatorIdentity, AnswersAsVendor16D0Product046BOnly) {
    DeviceEmulator device;
    EXPECT_TRUE(device.present(0x16D0, 0x046B));
    EXPECT_NE(device.open(0x16D0, 0x046B), nullptr);
    using Identity = std::pair<std::uint16_t, std::uint16_t>;
    for (const auto& [vendor, product] : {Identity{0x16D0, 0x046A}, Identity{0x16C0, 0x046B}}) {
        EXPECT_FALSE(device.present(vendor, product));
        EXPECT_EQ(device.open(vendor, product), nullptr);
    }
}

struct AbsentCase {
    const char* name;
    bool attached;
    bool denied;
    bool system; // the machine's own hidapi, where no such device exists
};

void PrintTo(const AbsentCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceConnectAbsent : public ::testing::TestWithParam<AbsentCase> {};

TEST_P(DeviceConnectAbsent, ShowsDisconnectedAndSendsNothing) {
    const AbsentCase& c = GetParam();
    AbsentIdentityHid system;
    DeviceHarness h(c.system ? static_cast<HidApi*>(&system) : nullptr);
    h.emulator.setAttached(c.attached);
    h.emulator.setAccessDenied(c.denied);
    RecordingView view;
    ConnectDevice(h.link, view);

    EXPECT_EQ(view.calls, (std::vector<std::string>{"text:  Disconnected", "hint:set",
                                                    "program:off", "read:off"}));
    EXPECT_EQ(h.journal.count(Kind::Write), 0);
    EXPECT_EQ(h.journal.count(Kind::Read), 0);
    EXPECT_EQ(h.journal.count(Kind::Open), 1);
    // A refused device needs other steps than a missing one.
    EXPECT_EQ(view.hint, c.denied ? ExpectedAccessHint : ExpectedNoDeviceHint);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceConnectAbsent,
                         ::testing::Values(AbsentCase{"unplugged", false, false, false},
                                           AbsentCase{"access_denied", true, true, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The machine's own hidapi: the prefix gives it the CTest label host-hid.
INSTANTIATE_TEST_SUITE_P(HostHid, DeviceConnectAbsent,
                         ::testing::Values(AbsentCase{"real_hidapi", true, false, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
