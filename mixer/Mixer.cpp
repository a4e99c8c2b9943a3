// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mixer.h"

#include <algorithm>
#include <limits>

namespace {

// Results are formed in 32 bits. For every value the transmitter controls can
// produce they fit 16 bits; for arbitrary channel values (a record we did not
// write, a future control) we saturate instead of letting the sum wrap into a
// value of the opposite sign.
std::int16_t Saturate16(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(
        v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int32_t GainChannelValue(const TxChannels& tx1, int gainChannel) {
    // Gain channel 7 only comes from a record read back from a device; it
    // names no channel and counts as neutral.
    return gainChannel < ChannelCount ? tx1[static_cast<std::size_t>(gainChannel)] : 0;
}

std::int16_t MixGaming(std::int32_t v1, std::int32_t v2, const TFlashConfig& config) {
    const std::int32_t gain = config.rxGainPercent();
    const std::int32_t part1 = v1 * gain / 100;
    const std::int32_t part2 = v2 * gain / 100;
    return static_cast<std::int16_t>(LimitToServoRange(part1 + part2 + ServoCentre));
}

std::int16_t MixTraining(std::int32_t v1, std::int32_t v2, const TFlashConfig& config,
                         const TxChannels& tx1) {
    const std::int32_t range = config.gainRange();
    const std::int32_t pos = GainChannelValue(tx1, config.trainingGainChannel()) - config.gainLow();
    const bool normal = config.gainNormal();

    if (range <= 0) {
        // A record with GainHigh at or below GainLow (only a readback brings
        // one) leaves nothing to blend over: there is no divisor, and the
        // blend formula would add both transmitters at full weight. We treat
        // the gain channel as a switch at GainLow instead: at or above it the
        // transmitter that owns the high end drives the servo alone, below it
        // the other one. The output is then one transmitter's value, exactly
        // as at either end of a proper range.
        const bool tx1Alone = (pos >= 0) == normal;
        return Saturate16((tx1Alone ? v1 : v2) + ServoCentre);
    }

    std::int32_t share1 = normal ? pos : range - pos;
    std::int32_t share2 = normal ? range - pos : pos;
    share1 = std::max(share1, 0);
    share2 = std::max(share2, 0);
    share1 = std::min(share1, range);
    share2 = std::min(share2, range);
    // share <= range <= 32767 and |v| <= 32768, so the products fit 32 bits.
    return Saturate16(v1 * share1 / range + v2 * share2 / range + ServoCentre);
}

} // namespace

std::int16_t MixServoOutput(int slot, bool tx1On, bool tx2On, const TFlashConfig& config,
                            const TxChannels& tx1, const TxChannels& tx2) {
    if (slot < 0 || slot >= ServoSlotCount) {
        return 0;
    }
    const int ch = ServoChannelMap[static_cast<std::size_t>(slot)];
    const std::int32_t v1 = tx1[static_cast<std::size_t>(ch)];
    const std::int32_t v2 = tx2[static_cast<std::size_t>(ch)];

    if (!tx1On && !tx2On) {
        return 0;
    }
    if (!tx2On) {
        return Saturate16(v1 + ServoCentre);
    }
    if (!tx1On) {
        return Saturate16(v2 + ServoCentre);
    }

    // Channels that TX1 drives alone: the gain channel itself, or an override.
    if (config.isGainChannel(ch) || config.overridden(ch)) {
        return Saturate16(v1 + ServoCentre);
    }
    if (config.mixesAsGaming()) {
        return MixGaming(v1, v2, config);
    }
    return MixTraining(v1, v2, config, tx1);
}

std::int16_t MixServoOutput(int slot, bool tx1On, bool tx2On) {
    return MixServoOutput(slot, tx1On, tx2On, FlashConfig, Tx1Channels, Tx2Channels);
}
