// The messages the panel sends: the program message, the read request and
// the servo data message, each with its checksum.
#include "Zel_comm.h"

#include "ByteSum.h"

#include <algorithm>
#include <span>

namespace {

// The 16-bit sum of all bytes before it, in the last two.
void PutSum16(ConfigMessage& m) {
    const std::span<std::uint8_t, ConfigMessageSize> bytes(m);
    PutHighFirst(bytes.last<2>(), Sum16(bytes.first<ConfigMessageSize - 2>()));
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
        const auto word = static_cast<std::uint16_t>(ServoWord(v, Offsets[k]));
        PutHighFirst(std::span(m).subspan(2 + 2 * k).first<2>(), word);
    }
    m[ServoMessageSize - 1] = Sum8(std::span(m).first<ServoMessageSize - 1>());
    return m;
}
