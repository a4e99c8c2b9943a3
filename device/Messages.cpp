// SPDX-License-Identifier: GPL-3.0-or-later
// The messages the panel sends: the program message, the read request and
// the servo data message, each with its checksum.
#include "Zel_comm.h"

#include "ByteSum.h"

#include <algorithm>
#include <span>

namespace {

// The 16-bit sum of all bytes before it, in the last two.
void PutSum16(ConfigMessage& message) {
    const std::span<std::uint8_t, ConfigMessageSize> bytes(message);
    PutHighFirst(bytes.last<2>(), Sum16(bytes.first<ConfigMessageSize - 2>()));
}

} // namespace

ConfigMessage MakeProgramMessage(const TFlashConfig& config) {
    ConfigMessage message{};
    message[0] = 0xEB;
    message[1] = ConfigMessageSize;
    const ProgrammingBlock block = MakeProgrammingBlock(config);
    std::copy(block.begin(), block.end(), message.begin() + 2);
    PutSum16(message);
    return message;
}

ConfigMessage MakeReadRequest() {
    ConfigMessage message{};
    message[0] = 0xEC;
    message[1] = ConfigMessageSize;
    std::fill(message.begin() + 2, message.begin() + 30, 0x55);
    PutSum16(message);
    return message;
}

ServoMessage MakeServoMessage(const TServoOutputs& outputs) {
    static constexpr int Offsets[7] = {1024, 5120, 4096, 2048, 6144, 0, 3072};
    ServoMessage message{};
    message[0] = 0x03;
    message[1] = ServoMessageSize;
    for (std::size_t k = 0; k < 7; ++k) {
        const std::int16_t v = k < outputs.size() ? outputs[k] : std::int16_t{ServoCentre};
        const auto word = static_cast<std::uint16_t>(ServoWord(v, Offsets[k]));
        PutHighFirst(std::span(message).subspan(2 + 2 * k).first<2>(), word);
    }
    message[ServoMessageSize - 1] = Sum8(std::span(message).first<ServoMessageSize - 1>());
    return message;
}
