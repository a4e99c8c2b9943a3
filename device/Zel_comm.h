// SPDX-License-Identifier: GPL-3.0-or-later
// The device link's chief header: framing messages into HID reports, the
// connection step of start-up, programming and readback of the configuration
// record, and the servo data message. Plain C++; the window binds it to its
// controls. Its parts live in
//   Protocol.h          the device's identity and every message's code, size
//                       and layout, shared with the device emulator
//   Zel_comm.cpp        the framing and the connection step
//   Messages.cpp        the messages, with their sums (ByteSum.h)
//   DeviceCommands.cpp  programming, readback and the servo data message
//   DeviceServices.h    what the commands are handed: the link, the platform
//                       and what shows a record read back
#pragma once

#include "DeviceServices.h"
#include "HidLink.h"
#include "Protocol.h"
#include "Records.h"
#include "ServoWord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Every read puts its report here, first data byte at index 0. Shared by the
// drains and the reply checks; a read that finds nothing leaves it alone.
inline constexpr std::size_t ReceiveBufferSize = 128;
extern std::uint8_t ReceiveBuffer[ReceiveBufferSize];

// A drain stops after this many reports even if the device keeps sending.
// It is twice the 64 reports that hidraw queues per reader, so a real
// backlog always empties, while a device that never stops costs at most
// this many reads (a fraction of a second at the fastest HID report rate)
// before the command goes on and fails its check.
// On Windows the queue is the HID class driver's ring of input buffers,
// which hidapi sets to 64 when it opens the device, plus the one report its
// pending overlapped read may already hold: 65, so the same limit empties
// any backlog there too. A read that times out leaves that overlapped read
// pending, so no report is lost between two reads. What differs is the
// wait: Windows ends a 3 ms wait on its next timer tick (up to 15.6 ms at
// the default resolution), so the one empty read that ends a drain may take
// that long; the replies' 200 ms waits are far longer than either.
inline constexpr int DrainLimit = 128;

// Sends a message as 64-byte output reports, the last one padded with zeros.
void WriteReports(HidLink& link, std::span<const std::uint8_t> message);
// Discards pending input reports (see DrainLimit).
void DrainReports(HidLink& link);
// Drains, then sends code, n + CommandOverhead, sub-code, the n data bytes
// and a one-byte sum. Reads no reply. The length must fit in one byte.
void SendCommand(HidLink& link, std::uint8_t code, std::uint8_t subCode,
                 std::span<const std::uint8_t> data);

// --- Connection at start-up (Zel_comm.cpp, with the framing above)

inline constexpr const char* ConnectedText = "  Connected";
inline constexpr const char* DisconnectedText = "  Disconnected";
// What the user must do when the device is there but refused, and when it is
// not there: one file per system says it (AccessHintUdev.cpp,
// AccessHintWindows.cpp).
extern const char* const AccessDeniedHint;
extern const char* const NoDeviceHint;

// What the connection step changes in the window.
class ConnectionView {
public:
    virtual ~ConnectionView() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    // Tooltip of the status text and description of the status bar: what to
    // do about a device not found or refused; empty once it is connected.
    virtual void SetStatusHint(const std::string& hint) = 0;
    virtual void SetProgramEnabled(bool enabled) = 0;
    virtual void SetReadEnabled(bool enabled) = 0;
};

// Looks for the device once, sends it the start-up command when found, and
// shows the outcome in `view`.
void ConnectDevice(HidLink& link, ConnectionView& view);

// --- Messages (Messages.cpp)

using ConfigMessage = std::array<std::uint8_t, ConfigMessageSize>;
using ServoMessage = std::array<std::uint8_t, ServoMessageSize>;

ConfigMessage MakeProgramMessage(const TFlashConfig& config);
ConfigMessage MakeReadRequest();
// Words 0..5 from the six servo outputs, word 6 from the neutral 24000.
ServoMessage MakeServoMessage(const TServoOutputs& outputs);

// --- Device commands (DeviceCommands.cpp)

inline constexpr const char* ProgramSuccessText = "Programming Successful.";
inline constexpr const char* ProgramFailedText = "Programming ** FAILED **";
inline constexpr const char* ReadbackSuccessText = "Readback successful";
inline constexpr const char* ReadbackFailedText = "Readback ** FAILED **";
inline constexpr const char* NoResponseText = "No response from device.";

inline constexpr unsigned ProgramWaitMs = 200;
inline constexpr unsigned ReadWaitMs = 50;
inline constexpr int NoReplyBudget = 10;
inline constexpr int AttemptBudget = 5;

void ProgramDevice(const DeviceServices& services);
// A record read back replaces FlashConfig, then services.showReadback runs.
void ReadDevice(const DeviceServices& services);
void SendServoData(HidLink& link);
