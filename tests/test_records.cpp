// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration record's accessors against raw bytes: what each reading
// makes of bytes a readback may bring, and which bits each writer changes.
#include "Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Bytes = TFlashConfig::Bytes;

// One row of the decoding table: eight raw bytes and what each accessor must read from them. Byte
// 0 holds mode and gain channel, byte 1 the direction, byte 2 the RX gain, byte 3 the override
// bits, and bytes 4..5 and 6..7 the two gain limits, low byte first.
struct Decoded {
    const char* name;
    Bytes bytes;
    // Gaming only where bit 7 of byte 0 is set, so 0x7F still reads as Training.
    ConfigMode mode;
    // The low three bits of byte 0: 0x85 gives 5, 0x08 gives 0.
    int gainChannel; // the radio the controls check
    // Not the same question as `mode`: 0x08 and 0x7F lack bit 7 and yet mix as Gaming, while 0x05
    // and 0x07 do not.
    bool mixesAsGaming;
    // Byte 1 read as signed: above zero is normal, below zero reversed. Zero is neither, so this
    // and the next field are not each other's opposite.
    bool gainNormal;   // the mixer's direction
    bool gainReversed; // the Reverse box
    // A signed byte: 0x96 is 150 - 256 = -106.
    int rxGain;
    unsigned overrides; // overridden(n) for n = 0..7, bit n
    int low;
    int high;
    // High minus low, wrapped to 16 signed bits: 32767 - (-32768) = 65535 is expected as -1.
    int range;
};

const Decoded DecodeCases[] = {
    {"initial",
     {0x85, 0x01, 0x50, 0x00, 0x29, 0xE7, 0xD7, 0x18},
     ConfigMode::Gaming,
     5,
     true,
     true,
     false,
     80,
     0x00,
     -6359,
     6359,
     12718},
    {"training AUX1 reversed",
     {0x05, 0xFF, 0x46, 0x02, 0x29, 0xE7, 0xD7, 0x18},
     ConfigMode::Training,
     5,
     false,
     false,
     true,
     70,
     0x02,
     -6359,
     6359,
     12718},
    {"mode 0x08 mixes as Gaming, shows Training",
     {0x08, 0x00, 0x96, 0xC1, 0x00, 0x00, 0x00, 0x00},
     ConfigMode::Training,
     0,
     true,
     false,
     false,
     -106,
     0xC1,
     0,
     0,
     0},
    {"mode 0x7F, direction 0x80",
     {0x7F, 0x80, 0x7F, 0xFF, 0x01, 0x00, 0x00, 0x80},
     ConfigMode::Training,
     7,
     true,
     false,
     true,
     127,
     0xFF,
     1,
     -32768,
     32767},
    {"gain channel 7, direction 0x7F",
     {0x07, 0x7F, 0x80, 0x80, 0x00, 0x80, 0xFF, 0x7F},
     ConfigMode::Training,
     7,
     false,
     true,
     false,
     -128,
     0x80,
     -32768,
     32767,
     -1},
    {"Gaming with every low bit",
     {0xFF, 0x01, 0x32, 0x3F, 0x34, 0x12, 0xFE, 0xFF},
     ConfigMode::Gaming,
     7,
     true,
     true,
     false,
     50,
     0x3F,
     0x1234,
     -2,
     -4662},
};

TEST(RecordAccessors, DecodeRawBytes) {
    for (const Decoded& c : DecodeCases) {
        SCOPED_TRACE(c.name);
        const TFlashConfig r = TFlashConfig::fromBytes(c.bytes);
        EXPECT_EQ(r.mode(), c.mode);
        EXPECT_EQ(r.gainChannel(), c.gainChannel);
        EXPECT_EQ(r.mixesAsGaming(), c.mixesAsGaming);
        for (int ch = 0; ch < 8; ++ch) {
            // Compares the whole byte, not its low three bits: with 0x85 no channel matches,
            // although gainChannel() gives 5.
            EXPECT_EQ(r.isGainChannel(ch), c.bytes[0] == ch) << "channel " << ch;
            EXPECT_EQ(r.overridden(ch), ((c.overrides >> ch) & 1u) != 0) << "channel " << ch;
        }
        // Asked only of records that do not mix as Gaming; in the table their byte 0 is 0x05 or
        // 0x07, a plain channel number.
        if (!c.mixesAsGaming) {
            EXPECT_EQ(r.trainingGainChannel(), c.bytes[0]);
        }
        EXPECT_EQ(r.gainNormal(), c.gainNormal);
        EXPECT_EQ(r.gainReversed(), c.gainReversed);
        EXPECT_EQ(r.rxGainPercent(), c.rxGain);
        EXPECT_EQ(r.gainLow(), c.low);
        EXPECT_EQ(r.gainHigh(), c.high);
        EXPECT_EQ(r.gainRange(), c.range);
        EXPECT_EQ(r.bytes(), c.bytes) << "decoding changes nothing";
    }
}

// One writer call with the record before and after it. All eight bytes are compared, so a writer
// that disturbs a neighbouring byte or bit fails.
struct Encoded {
    const char* name;
    Bytes before;
    std::function<void(TFlashConfig&)> write;
    Bytes after;
};

// Byte 1 is neither 0x01 nor 0xFF, so writing either direction shows; byte 3 already has bits 6
// and 7 set, so an override that overwrote the byte would lose them.
const Bytes Base{0x05, 0x33, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18};

const Encoded EncodeCases[] = {
    {"Gaming drops the gain channel",
     Base,
     [](TFlashConfig& r) { r.setMode(ConfigMode::Gaming); },
     {0x80, 0x33, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18}},
    {"Training clears bit 7 alone",
     {0xFD, 0x33, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18},
     [](TFlashConfig& r) { r.setMode(ConfigMode::Training); },
     {0x7D, 0x33, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18}},
    {"a gain channel is the whole byte",
     {0xFD, 0x33, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18},
     [](TFlashConfig& r) { r.setGainChannel(ChElevator); },
     {0x02, 0x33, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18}},
    {"reversed is 0xFF",
     Base,
     [](TFlashConfig& r) { r.setGainReversed(true); },
     {0x05, 0xFF, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18}},
    {"normal is 0x01",
     Base,
     [](TFlashConfig& r) { r.setGainReversed(false); },
     {0x05, 0x01, 0x50, 0xC0, 0x29, 0xE7, 0xD7, 0x18}},
    {"RX gain is one byte",
     Base,
     [](TFlashConfig& r) { r.setRxGainPercent(100); },
     {0x05, 0x33, 0x64, 0xC0, 0x29, 0xE7, 0xD7, 0x18}},
    {"an override sets its bit only",
     Base,
     [](TFlashConfig& r) { r.setOverridden(ChThrottle, true); },
     {0x05, 0x33, 0x50, 0xC1, 0x29, 0xE7, 0xD7, 0x18}},
    {"an override clears its bit only",
     {0x05, 0x33, 0x50, 0xFF, 0x29, 0xE7, 0xD7, 0x18},
     [](TFlashConfig& r) { r.setOverridden(ChAux1, false); },
     {0x05, 0x33, 0x50, 0xDF, 0x29, 0xE7, 0xD7, 0x18}},
    {"bytes in, bytes out",
     Base,
     [](TFlashConfig& r) {
         r.setBytes(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
     },
     {1, 2, 3, 4, 5, 6, 7, 8}},
};

TEST(RecordAccessors, WritersChangeTheirBitsOnly) {
    for (const Encoded& c : EncodeCases) {
        SCOPED_TRACE(c.name);
        TFlashConfig r = TFlashConfig::fromBytes(c.before);
        c.write(r);
        EXPECT_EQ(r.bytes(), c.after);
    }
}

} // namespace
