#pragma once
// The per-port commands the mode switches and the shut-down share. Each writes the port's
// record in PortSettings first and sends that record, so what was sent stays the current setting.

#include <cstdint>

// Capture every frame: bounds 64..1518, capture-mode bits 0x400, no UDF counter selection.
void SendCaptureAllFrames(uint32_t port);
void SendRxBertOff(uint32_t port);
void SendRxXTrailerOff(uint32_t port);
void SendTxXTrailerOff(uint32_t port);
// Media record := auto-negotiation advertising 10 and 100 Mbit/s at half and full duplex.
void SetAutoNegotiateAll(uint32_t port);
