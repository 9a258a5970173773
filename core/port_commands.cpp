/*
 * Changes individual settings in a port's PortSettings record and sends them to the tester.
 * Callers must pass port 1 or 2, since port - 1 indexes the array unchecked.
 */
#include "core/port_commands.h"

#include "core/program_state.h"
#include "device/KorvexAPI.h"

void SendCaptureAllFrames(uint32_t port) {
  // Works on the stored record by reference: only the fields set below change, and any others go
  // out as they were.
  Ravik_StartRxCapture_T& capture = PortSettings[port - 1].RxCapture;
  capture.Port = port;
  capture.UpperBound = 1518;
  capture.LowerBound = 64;
  capture.CaptureCtrl = 0x400;
  capture.EnableFilter1UDF = 0;
  capture.EnableFilter2UDF = 0;
  Ravik_LC_SetRxCaptureConfiguration(capture);
}

void SendRxBertOff(uint32_t port) {
  PortSettings[port - 1].RxBERT = {port, 0};
  Ravik_LC_SetRxBERT(port, 0);
}

void SendRxXTrailerOff(uint32_t port) {
  Ravik_SetRxXTrailer_T& trailer = PortSettings[port - 1].RxXTrailer;
  trailer.Port = static_cast<uint16_t>(port);
  trailer.Enable = 0;
  Ravik_LC_SetRxXTrailer(trailer);
}

void SendTxXTrailerOff(uint32_t port) {
  Ravik_SetTxXTrailer_T& trailer = PortSettings[port - 1].TxXTrailer;
  trailer.Port = static_cast<uint16_t>(port);
  trailer.Enable = 0;
  Ravik_LC_SetTxXTrailer(trailer);
}

// Only fills the record; nothing reaches the tester until MediaType is sent separately.
void SetAutoNegotiateAll(uint32_t port) {
  PortSettings[port - 1].MediaType = {static_cast<uint8_t>(port), 7, 0x0F, 0};
}
