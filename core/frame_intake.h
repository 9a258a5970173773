#pragma once
// The main program's end of the device link: the frame callback registered with Ravik_SYS_Init.
// Device reports (EtherType 0xFFAC) are dispatched by their code; every other frame is an
// adapter frame for the station tallies and, while an adapter capture runs, the capture store.
// The stored values are complete when the callback returns; window updates go through
// DeviceEvents.

#include <cstdint>

inline constexpr uint16_t RavikEtherType = 0xFFAC;
inline constexpr int32_t LinkStatusReportLength = 18;
inline constexpr int32_t BoardStatusLength = 24;

// The HostCallback (frame bytes valid only during the call).
extern "C" void DeviceFrameCallback(const unsigned char* frame, int32_t length, int32_t seconds,
                                    int32_t microseconds);

void DispatchDeviceReport(const uint8_t* report, int32_t length);
void HandleAdapterFrame(const uint8_t* frame, int32_t length, int32_t seconds,
                        int32_t microseconds);
