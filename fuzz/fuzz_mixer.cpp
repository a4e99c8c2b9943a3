// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer over any 8-byte configuration (a readback can bring any bytes)
// and any channel values. Every input is mixed for all six slots and all four
// On combinations.
//
// Input: 8 configuration bytes, one flag byte, then 14 little-endian 16-bit
// channel values (TX1's seven, then TX2's); missing bytes count as 0. Flag bit
// 0 clear: the channel values are taken as they are, the whole 16-bit range.
// Set: they are folded into -6359..6420, the range the transmitter controls
// produce, where results must never wrap.
//
// Checked: the result depends on the inputs alone (a second call, and the
// call over the process-wide records, agree); for controls' values, every
// branch stays where it must: a single transmitter or a TX1-alone channel
// passes through, Gaming stays within the servo limits, a Training blend lies
// between the two transmitters, and even a degenerate range gives a value
// that no wrap-around produced. Undefined behaviour aborts through UBSan.
#include "Mixer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int ControlMin = -6359;
constexpr int ControlMax = 6420;

struct Input {
    TFlashConfig config{};
    bool controlRange = false;
    TxChannels tx1{};
    TxChannels tx2{};
};

Input Decode(const std::uint8_t* data, std::size_t size) {
    auto at = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
    Input in;
    TFlashConfig::Bytes b{};
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = at(i);
    }
    in.config = TFlashConfig::fromBytes(b);
    in.controlRange = (at(8) & 1) != 0;
    for (std::size_t k = 0; k < 2 * ChannelCount; ++k) {
        const auto u = static_cast<std::uint16_t>(at(9 + 2 * k) | (at(10 + 2 * k) << 8));
        std::int16_t v = static_cast<std::int16_t>(u);
        if (in.controlRange) {
            v = static_cast<std::int16_t>(ControlMin + u % (ControlMax - ControlMin + 1));
        }
        (k < ChannelCount ? in.tx1 : in.tx2)[k % ChannelCount] = v;
    }
    return in;
}

[[noreturn]] void Fail(const Input& in, int slot, bool on1, bool on2, int result,
                       const char* what) {
    const auto b = in.config.bytes();
    std::fprintf(stderr, "mixer: %s\n  config", what);
    for (auto x : b) {
        std::fprintf(stderr, " %02X", x);
    }
    std::fprintf(stderr, "\n  slot %d, TX1 %s, TX2 %s, result %d\n  TX1", slot, on1 ? "on" : "off",
                 on2 ? "on" : "off", result);
    for (auto v : in.tx1) {
        std::fprintf(stderr, " %d", v);
    }
    std::fprintf(stderr, "\n  TX2");
    for (auto v : in.tx2) {
        std::fprintf(stderr, " %d", v);
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

// The properties that hold for channel values the controls can produce.
// Returns the broken property, or nullptr.
const char* CheckControlRange(const Input& in, int slot, bool on1, bool on2, int result) {
    const int ch = ServoChannelMap[static_cast<std::size_t>(slot)];
    const int v1 = in.tx1[static_cast<std::size_t>(ch)];
    const int v2 = in.tx2[static_cast<std::size_t>(ch)];
    const TFlashConfig& config = in.config;

    if (!on1 && !on2) {
        return result == 0 ? nullptr : "no transmitter on, but a servo output";
    }
    if (!on2 || !on1) {
        const int v = on1 ? v1 : v2;
        return result == ServoCentre + v ? nullptr : "a lone transmitter does not pass through";
    }
    if (config.isGainChannel(ch) || config.overridden(ch)) {
        return result == ServoCentre + v1 ? nullptr : "a TX1-alone channel does not follow TX1";
    }
    if (config.mixesAsGaming()) {
        return result >= ServoMin && result <= ServoMax ? nullptr
                                                        : "Gaming result outside the servo limits";
    }
    if (config.gainRange() > 0) {
        // Shares add up to the range, so the output is a weighted average of
        // the two values; each of the two truncated quotients may lose < 1.
        const int lo = ServoCentre + std::min(v1, v2) - 1;
        const int hi = ServoCentre + std::max(v1, v2) + 1;
        return result >= lo && result <= hi ? nullptr
                                            : "Training blend outside the two transmitters";
    }
    // No blend is defined for this range; whatever comes out must not have
    // wrapped: it lies within both transmitters added at full weight.
    const int lo = ServoCentre + 2 * std::min({v1, v2, 0});
    const int hi = ServoCentre + 2 * std::max({v1, v2, 0});
    return result >= lo && result <= hi ? nullptr : "degenerate Training range wrapped";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = Decode(data, size);
    FlashConfig = in.config;
    Tx1Channels = in.tx1;
    Tx2Channels = in.tx2;

    for (int on = 0; on < 4; ++on) {
        const bool on1 = (on & 1) != 0;
        const bool on2 = (on & 2) != 0;
        for (int slot = 0; slot < ServoSlotCount; ++slot) {
            const int r = MixServoOutput(slot, on1, on2, in.config, in.tx1, in.tx2);
            if (MixServoOutput(slot, on1, on2, in.config, in.tx1, in.tx2) != r) {
                Fail(in, slot, on1, on2, r, "two calls with the same inputs disagree");
            }
            if (MixServoOutput(slot, on1, on2) != r) {
                Fail(in, slot, on1, on2, r, "the process-wide records give another result");
            }
            if (in.controlRange) {
                if (const char* broken = CheckControlRange(in, slot, on1, on2, r)) {
                    Fail(in, slot, on1, on2, r, broken);
                }
            }
        }
    }
    return 0;
}
