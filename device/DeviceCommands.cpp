// SPDX-License-Identifier: GPL-3.0-or-later
// The device commands: programming, readback and the servo data message.
#include "Zel_comm.h"

#include "ByteSum.h"

#include <algorithm>
#include <span>

namespace {

std::function<void()> readbackHandler;

// The last report read, where every reply check looks.
std::span<std::uint8_t, ReportSize> LastReport() {
    return std::span(ReceiveBuffer).first<ReportSize>();
}

// One command with its two budgets: drain, send, wait, read one report; a
// missing report spends the no-reply budget, a report that fails `passes`
// spends the attempt budget. Ends with exactly one message box.
void RunWithRetries(const std::function<void()>& send, unsigned waitMs,
                    const std::function<bool()>& passes, const std::function<void()>& onPass,
                    const char* passText, const char* failText) {
    int noReply = NoReplyBudget;
    int attempts = AttemptBudget;
    for (;;) {
        DrainReports();
        send();
        Platform().Sleep(waitMs);
        if (Link().Read(LastReport()) == 0) {
            if (noReply != 0) {
                --noReply;
                continue;
            }
            Platform().MessageBeep();
            Platform().ShowMessage(NoResponseText);
            return;
        }
        // Judge the last report that was pending, not the first.
        DrainReports();
        if (passes()) {
            onPass();
            Platform().ShowMessage(passText);
            return;
        }
        if (--attempts == 0) {
            Platform().MessageBeep();
            Platform().ShowMessage(failText);
            return;
        }
    }
}

} // namespace

void ProgramDevice() {
    TFlashConfig::Bytes sent{};
    RunWithRetries(
        [&sent] {
            // Rebuilt at every attempt from the record as it stands.
            sent = FlashConfig.bytes();
            const ConfigMessage message = MakeProgramMessage(FlashConfig);
            WriteReports(message);
        },
        ProgramWaitMs, [&sent] { return std::equal(sent.begin(), sent.end(), ReceiveBuffer); },
        [] {}, ProgramSuccessText, ProgramFailedText);
}

void ReadDevice() {
    RunWithRetries(
        [] {
            const ConfigMessage message = MakeReadRequest();
            WriteReports(message);
        },
        ReadWaitMs,
        [] {
            const auto reply = LastReport();
            return Sum16(reply.first<TFlashConfig::Size>()) ==
                   GetHighFirst(reply.subspan<ReplySumAt, 2>());
        },
        [] {
            FlashConfig.setBytes(LastReport().first<TFlashConfig::Size>());
            if (readbackHandler) {
                readbackHandler();
            }
        },
        ReadbackSuccessText, ReadbackFailedText);
}

void SendServoData() {
    DrainReports();
    const ServoMessage message = MakeServoMessage(ServoOutputs);
    WriteReports(message);
}

void SetReadbackHandler(std::function<void()> handler) {
    readbackHandler = std::move(handler);
}
