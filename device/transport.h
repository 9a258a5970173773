#pragma once
// Sending commands and waiting for their answers while the caller's messages keep flowing.

#include "device/KorvexAPI.h"
#include "device/wire.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace device {

inline constexpr int kReplyWaitMs = 1000;
// How long after a command leaves the receive thread looks for its answer without sleeping.
// Answers come within tens of microseconds, and waking a thread asleep on another processor
// can cost more than that; it also spans the moment until the next command of a sequence.
inline constexpr int64_t kBusyPollNs = 200'000;

enum class Sent { No, NoReply, Replied };

// True when the frame left on the open adapter.
bool send_frame(const uint8_t* frame, size_t length);

// Arms the port's reply slot (port 1 and system commands share slot A), sends and waits.
Sent send_command(const CommandFrame& frame, size_t length, uint32_t port, uint16_t reply_code);

// A write or action command, answered by its acknowledgement.
Sent send_acked(const CommandFrame& frame, size_t length, uint32_t port);
// A 60-byte read command, answered by its reply.
Sent send_read(const CommandFrame& frame, uint32_t port);

// A 60-byte command without parameters, answered by its acknowledgement.
Sent simple_command(uint16_t code_a, uint32_t port);

// An export's result: a command counts as done when its frame was sent.
inline RavikResult done(Sent s) { return s == Sent::No ? 0 : 1; }
inline RavikResult done(bool ok) { return ok ? 1 : 0; }

void pumping_delay(int ms);

// Answers a captured-frame report (code 0x0000 or 0x0100) without waiting.
void send_capture_ack(uint16_t report_code);

// The exports that only work while the tester generates traffic.
bool pg_mode();

// Records why a detection or connection failed (RAVIK_START_OK: it did not).
void set_start_failure(uint32_t kind, std::string detail = {});

}  // namespace device
