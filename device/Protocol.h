// SPDX-License-Identifier: GPL-3.0-or-later
// The device's side of the wire, named once: its identity, the report size,
// and for every message its code, its length and where its parts lie. The
// commands build their messages from these names and the device emulator
// reads them by the same names, so the two cannot drift apart.
#pragma once

#include "Records.h"

#include <cstddef>
#include <cstdint>

// --- Identity and reports

// The USB identity the panel looks for.
inline constexpr std::uint16_t DeviceVendorId = 0x16D0;
inline constexpr std::uint16_t DeviceProductId = 0x046B;

// Every output report and every input report is this long; a message shorter
// than a report is padded with zeros.
inline constexpr std::size_t ReportSize = 64;

// --- The shape every message shares

// Byte 0 of a message: which message it is.
inline constexpr std::size_t CodeAt = 0;
// Byte 1: the whole message's length, code, length byte and sum included.
inline constexpr std::size_t LengthAt = 1;
// Byte 2 on: the body; a framed command's body starts with its sub-code.
inline constexpr std::size_t BodyAt = 2;
// What a framed command adds to its data: code, length, sub-code and the
// one-byte sum.
inline constexpr std::size_t CommandOverhead = 4;

// --- The start-up command, a framed command: code, length, sub-code, the
// serial rate as four bytes, least significant first, and a one-byte sum

inline constexpr std::uint8_t StartupCode = 0xFE;
// Sets the device's serial rate.
inline constexpr std::uint8_t SetSerialRateSubCode = 0x14;
// The rate the panel sets.
inline constexpr std::uint32_t DeviceSerialRate = 115200;
inline constexpr std::size_t SerialRateBytes = 4;
inline constexpr std::size_t StartupMessageSize = CommandOverhead + SerialRateBytes;
// Where the rate's four bytes lie: after the sub-code.
inline constexpr std::size_t SerialRateAt = BodyAt + 1;

// --- The program message and the read request: code, length, a 28-byte
// body and a 16-bit sum of the bytes before it, high byte first

// The body is the programming block (the record, then zeros).
inline constexpr std::uint8_t ProgramCode = 0xEB;
// The body is ReadRequestFill throughout.
inline constexpr std::uint8_t ReadRequestCode = 0xEC;
inline constexpr std::uint8_t ReadRequestFill = 0x55;
inline constexpr std::size_t ConfigMessageSize = BodyAt + ProgrammingBlockSize + 2;
inline constexpr std::size_t ConfigSumAt = ConfigMessageSize - 2;

// --- The device's replies to them: the record in bytes 0 to 7. The program
// reply is the record the device stored; the read reply adds the record's
// 16-bit sum, high byte first, right after it.

inline constexpr std::size_t ReplySumAt = TFlashConfig::Size;

// --- The servo data message: code, length, seven 16-bit servo words (high
// byte first) and a one-byte sum; no sub-code, and the device answers nothing

inline constexpr std::uint8_t ServoDataCode = 0x03;
inline constexpr std::size_t ServoWordCount = 7;
inline constexpr std::size_t ServoMessageSize = BodyAt + 2 * ServoWordCount + 1;
