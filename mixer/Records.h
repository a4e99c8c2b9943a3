// SPDX-License-Identifier: GPL-3.0-or-later
// The records through which every part of the panel meets: channel numbering,
// the two simulated transmitters, the device configuration, the servo outputs
// and the stick drag state. Each exists once, with static lifetime, and holds
// its initial value from program load on.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

// Numbering of a transmitter's seven channels: index of the channel arrays,
// bit number of OverrideMask and value of the gain channel.
enum ChannelIndex : int {
    ChThrottle = 0,
    ChAileron = 1,
    ChElevator = 2,
    ChRudder = 3,
    ChGear = 4,
    ChAux1 = 5,
    ChAux2 = 6,
};

inline constexpr int ChannelCount = 7;
inline constexpr int ServoSlotCount = 6;

// UI position (Alrn, Elev, Thro, Rudd, Gear, AUX1, AUX2) -> ChannelIndex.
inline constexpr std::array<int, ChannelCount> UiChannelMap{1, 2, 0, 3, 4, 5, 6};

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Colour of each channel by UI position.
inline constexpr std::array<Rgb, ChannelCount> ChannelColors{{
    {255, 0, 0},   // Alrn  red
    {128, 0, 0},   // Elev  maroon
    {255, 0, 255}, // Thro  fuchsia
    {0, 128, 0},   // Rudd  green
    {0, 0, 255},   // Gear  blue
    {0, 255, 255}, // AUX1  aqua
    {0, 0, 128},   // AUX2  navy
}};

// Servo slot 0..5 -> ChannelIndex. Slot n is shown in Servo<n+1>Image.
inline constexpr std::array<int, ServoSlotCount> ServoChannelMap{3, 0, 1, 4, 2, 5};

inline constexpr int ServoCentre = 24000;
inline constexpr int ServoMin = 16000;
inline constexpr int ServoMax = 32000;

// Within ServoMin..ServoMax: first capped at the top, then raised at the
// bottom, so the mixer's 0 for "no transmitter" becomes ServoMin.
constexpr int LimitToServoRange(int v) {
    if (v > ServoMax) {
        v = ServoMax;
    }
    if (v < ServoMin) {
        v = ServoMin;
    }
    return v;
}

inline constexpr std::int16_t GearOffValue = -6359;
inline constexpr std::int16_t GearOnValue = 6359;

using TxChannels = std::array<std::int16_t, ChannelCount>;
using TServoOutputs = std::array<std::int16_t, ServoSlotCount>;
using TStickDragFlags = std::array<std::uint8_t, 4>;

// A signed 16-bit field stored little-endian, byte by byte, so the record has
// the device's layout on any host.
struct LeInt16 {
    std::uint8_t lo;
    std::uint8_t hi;

    constexpr operator std::int16_t() const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    constexpr LeInt16& operator=(std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        lo = static_cast<std::uint8_t>(u & 0xFF);
        hi = static_cast<std::uint8_t>(u >> 8);
        return *this;
    }
};

enum class ConfigMode { Gaming, Training };

// The device configuration: exactly the eight bytes that travel to and from
// the device. The fields keep the device's names and raw values; the methods
// below are the only code that knows how their bits are laid out. A readback
// may bring any bytes, and the mixer and the configuration controls read some
// of them differently (a mode byte of 8..0x7F, a direction of 0), so each
// reading has its own method and its own name.
struct TFlashConfig {
    std::uint8_t ModeGainChan; // bit 7 set: Gaming; else Training with this gain channel
    std::int8_t GainDir;       // > 0 normal, otherwise reversed
    std::int8_t RxGainPct;     // RX gain in percent (Gaming)
    std::uint8_t OverrideMask; // bit n: channel n follows TX1 alone
    LeInt16 GainLow;           // gain channel value where TX2 has the whole share
    LeInt16 GainHigh;          // gain channel value where TX1 has the whole share

    static constexpr std::size_t Size = 8;
    using Bytes = std::array<std::uint8_t, Size>;

    // --- Mode and gain channel, as the configuration controls show them

    // Bit 7 of the mode byte.
    constexpr ConfigMode mode() const {
        return (ModeGainChan & GamingBit) != 0 ? ConfigMode::Gaming : ConfigMode::Training;
    }
    // Gaming drops the gain channel (the whole byte becomes 0x80); Training
    // clears bit 7 alone and keeps the rest until a gain channel is chosen.
    constexpr void setMode(ConfigMode newMode) {
        ModeGainChan = newMode == ConfigMode::Gaming
                           ? GamingBit
                           : static_cast<std::uint8_t>(ModeGainChan & ~GamingBit);
    }
    // The low three bits: the gain radio to check, 0..7 (7 names no channel).
    constexpr int gainChannel() const { return ModeGainChan & GainChannelBits; }
    // Training with this ChannelIndex as the gain channel: the whole byte.
    constexpr void setGainChannel(int channel) {
        ModeGainChan = static_cast<std::uint8_t>(channel);
    }

    // --- Mode and gain channel, as the mixer reads them

    // Any byte of 8 or more mixes as Gaming.
    constexpr bool mixesAsGaming() const { return ModeGainChan >= 8; }
    // Whether the mode byte names this channel as the gain channel (never
    // true when the byte mixes as Gaming, since a channel is below 8).
    constexpr bool isGainChannel(int channel) const { return ModeGainChan == channel; }
    // The gain channel the Training blend reads, 0..7; meaningful only when
    // the byte does not mix as Gaming.
    constexpr int trainingGainChannel() const { return ModeGainChan; }

    // --- Gain direction

    // The mixer's reading: greater than 0 is normal, 0 counts as reversed.
    constexpr bool gainNormal() const { return GainDir > 0; }
    // The Reverse box's reading: bit 7 (negative as a signed byte).
    constexpr bool gainReversed() const { return GainDir < 0; }
    // What the Reverse box writes: -1 (0xFF) or 1.
    constexpr void setGainReversed(bool reversed) {
        GainDir = reversed ? std::int8_t{-1} : std::int8_t{1};
    }

    // --- RX gain (Gaming), a signed percentage

    constexpr int rxGainPercent() const { return RxGainPct; }
    constexpr void setRxGainPercent(int percent) { RxGainPct = static_cast<std::int8_t>(percent); }

    // --- Override: channel 0..7 follows TX1 alone

    constexpr bool overridden(int channel) const { return ((OverrideMask >> channel) & 1u) != 0; }
    constexpr void setOverridden(int channel, bool on) {
        const auto bit = static_cast<std::uint8_t>(1u << channel);
        OverrideMask = on ? static_cast<std::uint8_t>(OverrideMask | bit)
                          : static_cast<std::uint8_t>(OverrideMask & ~bit);
    }

    // --- The Training blend's end points

    constexpr int gainLow() const { return static_cast<std::int16_t>(GainLow); }
    constexpr int gainHigh() const { return static_cast<std::int16_t>(GainHigh); }
    // GainHigh - GainLow taken in 16 bits, as the device does, so a span
    // beyond 16 bits wraps.
    constexpr int gainRange() const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(gainHigh() - gainLow()));
    }

    // --- The eight bytes

    Bytes bytes() const {
        Bytes b{};
        std::memcpy(b.data(), this, Size);
        return b;
    }
    void setBytes(std::span<const std::uint8_t, Size> src) { std::memcpy(this, src.data(), Size); }

    static constexpr TFlashConfig fromBytes(const Bytes& b) {
        return {b[0],
                static_cast<std::int8_t>(b[1]),
                static_cast<std::int8_t>(b[2]),
                b[3],
                {b[4], b[5]},
                {b[6], b[7]}};
    }

private:
    static constexpr std::uint8_t GamingBit = 0x80;
    static constexpr std::uint8_t GainChannelBits = 0x07;
};
static_assert(sizeof(TFlashConfig) == TFlashConfig::Size);
static_assert(alignof(TFlashConfig) == 1);

inline constexpr TFlashConfig::Bytes InitialFlashConfigBytes{0x85, 0x01, 0x50, 0x00,
                                                             0x29, 0xE7, 0xD7, 0x18};

// The 28-byte block in which the configuration is programmed: the eight
// record bytes, then twenty zero bytes.
inline constexpr std::size_t ProgrammingBlockSize = 28;
using ProgrammingBlock = std::array<std::uint8_t, ProgrammingBlockSize>;
ProgrammingBlock MakeProgrammingBlock(const TFlashConfig& config);

// The process-wide records.
extern TFlashConfig FlashConfig;
extern TxChannels Tx1Channels;
extern TxChannels Tx2Channels;
extern TStickDragFlags StickDragFlags;
extern TServoOutputs ServoOutputs;

// Puts every record back to its initial value. The program never calls this;
// it lets tests start each case from program-load state.
void ResetRecords();
