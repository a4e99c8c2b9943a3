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
    PutHighFirst(bytes.subspan<ConfigSumAt, 2>(), Sum16(bytes.first<ConfigSumAt>()));
}

} // namespace

ConfigMessage MakeProgramMessage(const TFlashConfig& config) {
    ConfigMessage message{};
    message[CodeAt] = ProgramCode;
    message[LengthAt] = ConfigMessageSize;
    const ProgrammingBlock block = MakeProgrammingBlock(config);
    std::copy(block.begin(), block.end(), message.begin() + BodyAt);
    PutSum16(message);
    return message;
}

ConfigMessage MakeReadRequest() {
    ConfigMessage message{};
    message[CodeAt] = ReadRequestCode;
    message[LengthAt] = ConfigMessageSize;
    std::fill(message.begin() + BodyAt, message.begin() + ConfigSumAt, ReadRequestFill);
    PutSum16(message);
    return message;
}

ServoMessage MakeServoMessage(const TServoOutputs& outputs) {
    static constexpr std::array<int, ServoWordCount> Offsets = {1024, 5120, 4096, 2048,
                                                                6144, 0,    3072};
    ServoMessage message{};
    message[CodeAt] = ServoDataCode;
    message[LengthAt] = ServoMessageSize;
    for (std::size_t k = 0; k < ServoWordCount; ++k) {
        const std::int16_t v = k < outputs.size() ? outputs[k] : std::int16_t{ServoCentre};
        const auto word = static_cast<std::uint16_t>(ServoWord(v, Offsets[k]));
        PutHighFirst(std::span(message).subspan(BodyAt + 2 * k).first<2>(), word);
    }
    message[ServoMessageSize - 1] = Sum8(std::span(message).first<ServoMessageSize - 1>());
    return message;
}
