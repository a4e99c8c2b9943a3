// SPDX-License-Identifier: GPL-3.0-or-later
// The checksums of the device's messages: the plain sum of the bytes, each
// taken as unsigned, kept to its low byte or to its low 16 bits; a 16-bit sum
// travels high byte first.
#pragma once

#include <cstdint>
#include <span>

constexpr unsigned ByteSum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (const std::uint8_t b : bytes) {
        sum += b;
    }
    return sum;
}

constexpr std::uint8_t Sum8(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(ByteSum(bytes) & 0xFF);
}

constexpr std::uint16_t Sum16(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint16_t>(ByteSum(bytes) & 0xFFFF);
}

// A 16-bit value as the device's messages carry it, high byte first.
constexpr void PutHighFirst(std::span<std::uint8_t, 2> at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value & 0xFF);
}

constexpr std::uint16_t GetHighFirst(std::span<const std::uint8_t, 2> at) {
    return static_cast<std::uint16_t>(at[0] * 256u + at[1]);
}
