// Programming, readback and the servo data message.
#include "Zel_comm.h"

namespace {

std::function<void()> readbackHandler;

void PutSum16(ConfigMessage& m) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < ConfigMessageSize - 2; ++i) {
        sum += m[i];
    }
    m[30] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
    m[31] = static_cast<std::uint8_t>(sum & 0xFF);
}

// One command with its two budgets: drain, send, wait, read one report; a
// missing report spends the no-reply budget, a report that fails `passes`
// spends the attempt budget. Ends with exactly one message box.
void Exchange(const std::function<void()>& send, unsigned waitMs,
              const std::function<bool()>& passes, const std::function<void()>& onPass,
              const char* passText, const char* failText) {
    int noReply = NoReplyBudget;
    int attempts = AttemptBudget;
    for (;;) {
        DrainReports();
        send();
        Platform().Sleep(waitMs);
        if (Link().Read(ReceiveBuffer) == 0) {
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

ConfigMessage MakeProgramMessage(const TFlashConfig& config) {
    ConfigMessage m{};
    m[0] = 0xEB;
    m[1] = ConfigMessageSize;
    const ProgrammingBlock block = MakeProgrammingBlock(config);
    std::copy(block.begin(), block.end(), m.begin() + 2);
    PutSum16(m);
    return m;
}

ConfigMessage MakeReadRequest() {
    ConfigMessage m{};
    m[0] = 0xEC;
    m[1] = ConfigMessageSize;
    std::fill(m.begin() + 2, m.begin() + 30, 0x55);
    PutSum16(m);
    return m;
}

ServoMessage MakeServoMessage(const TServoOutputs& outputs) {
    static constexpr int Offsets[7] = {1024, 5120, 4096, 2048, 6144, 0, 3072};
    ServoMessage m{};
    m[0] = 0x03;
    m[1] = ServoMessageSize;
    for (std::size_t k = 0; k < 7; ++k) {
        const std::int16_t v = k < outputs.size() ? outputs[k] : std::int16_t{ServoCentre};
        const auto w = static_cast<std::uint16_t>(ServoWord(v, Offsets[k]));
        m[2 + 2 * k] = static_cast<std::uint8_t>(w >> 8);
        m[3 + 2 * k] = static_cast<std::uint8_t>(w & 0xFF);
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < ServoMessageSize - 1; ++i) {
        sum += m[i];
    }
    m[16] = static_cast<std::uint8_t>(sum & 0xFF);
    return m;
}

void ProgramDevice() {
    TFlashConfig::Bytes sent{};
    Exchange(
        [&sent] {
            // Rebuilt at every attempt from the record as it stands.
            sent = FlashConfig.bytes();
            const ConfigMessage m = MakeProgramMessage(FlashConfig);
            WriteReports(m.data(), m.size());
        },
        ProgramWaitMs, [&sent] { return std::equal(sent.begin(), sent.end(), ReceiveBuffer); },
        [] {}, ProgramSuccessText, ProgramFailedText);
}

void ReadDevice() {
    Exchange(
        [] {
            const ConfigMessage m = MakeReadRequest();
            WriteReports(m.data(), m.size());
        },
        ReadWaitMs,
        [] {
            unsigned sum = 0;
            for (std::size_t i = 0; i < TFlashConfig::Size; ++i) {
                sum += ReceiveBuffer[i];
            }
            const unsigned expected = ReceiveBuffer[8] * 256u + ReceiveBuffer[9];
            return (sum & 0xFFFF) == expected;
        },
        [] {
            FlashConfig.setBytes(std::span(ReceiveBuffer).first<TFlashConfig::Size>());
            if (readbackHandler) {
                readbackHandler();
            }
        },
        ReadbackSuccessText, ReadbackFailedText);
}

void SendServoData() {
    DrainReports();
    const ServoMessage m = MakeServoMessage(ServoOutputs);
    WriteReports(m.data(), m.size());
}

void SetReadbackHandler(std::function<void()> handler) {
    readbackHandler = std::move(handler);
}
