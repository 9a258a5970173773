#pragma once
// The capture-control command, re-sent whenever capture, flow control or receive BERT change.

#include "device/KorvexAPI.h"
#include "device/transport.h"

namespace device {

// Sends the port's capture configuration with the given enables. Sent::No without sending
// when a bound or pattern is out of range.
Sent send_capture_control(const Ravik_StartRxCapture_T& config, uint32_t capture_enable,
                          bool flow_enable, bool bert_enable);

// The capture control of a port from its stored configuration and current state, with the
// flow and BERT enables given.
Sent resend_capture_control(uint32_t port, bool flow_enable, bool bert_enable);

}  // namespace device
