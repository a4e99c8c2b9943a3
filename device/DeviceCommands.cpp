// SPDX-License-Identifier: GPL-3.0-or-later
// The device commands: programming, readback and the servo data message.
#include "Zel_comm.h"

#include "ByteSum.h"

#include <algorithm>
#include <span>

namespace {

// The last report read, where every reply check looks.
std::span<std::uint8_t, ReportSize> LastReport() {
    return std::span(ReceiveBuffer).first<ReportSize>();
}

// One command with its two budgets: drain, send, wait, read one report; a
// missing report spends the no-reply budget, a report that fails `passes`
// spends the attempt budget. Ends with exactly one message box.
void RunWithRetries(const DeviceServices& services, const std::function<void()>& send,
                    unsigned waitMs, const std::function<bool()>& passes,
                    const std::function<void()>& onPass, const char* passText,
                    const char* failText) {
    HidLink& link = services.link;
    PlatformServices& platform = services.platform;
    int noReply = NoReplyBudget;
    int attempts = AttemptBudget;
    for (;;) {
        DrainReports(link);
        send();
        platform.Sleep(waitMs);
        if (link.Read(LastReport()) == 0) {
            if (noReply != 0) {
                --noReply;
                continue;
            }
            platform.MessageBeep();
            platform.ShowMessage(NoResponseText);
            return;
        }
        // Judge the last report that was pending, not the first.
        DrainReports(link);
        if (passes()) {
            onPass();
            platform.ShowMessage(passText);
            return;
        }
        if (--attempts == 0) {
            platform.MessageBeep();
            platform.ShowMessage(failText);
            return;
        }
    }
}

} // namespace

void ProgramDevice(const DeviceServices& services) {
    TFlashConfig::Bytes sent{};
    RunWithRetries(
        services,
        [&sent, &services] {
            // Rebuilt at every attempt from the record as it stands.
            sent = FlashConfig.bytes();
            const ConfigMessage message = MakeProgramMessage(FlashConfig);
            WriteReports(services.link, message);
        },
        ProgramWaitMs, [&sent] { return std::equal(sent.begin(), sent.end(), ReceiveBuffer); },
        [] {}, ProgramSuccessText, ProgramFailedText);
}

void ReadDevice(const DeviceServices& services) {
    RunWithRetries(
        services,
        [&services] {
            const ConfigMessage message = MakeReadRequest();
            WriteReports(services.link, message);
        },
        ReadWaitMs,
        [] {
            const auto reply = LastReport();
            return Sum16(reply.first<TFlashConfig::Size>()) ==
                   GetHighFirst(reply.subspan<ReplySumAt, 2>());
        },
        [&services] {
            FlashConfig.setBytes(LastReport().first<TFlashConfig::Size>());
            if (services.showReadback) {
                services.showReadback();
            }
        },
        ReadbackSuccessText, ReadbackFailedText);
}

void SendServoData(HidLink& link) {
    DrainReports(link);
    const ServoMessage message = MakeServoMessage(ServoOutputs);
    WriteReports(link, message);
}
