/*
 * Accepts every frame without reading it, leaving the result as the caller set it.
 */
#include "classify/parsers.h"

Handoff ParseIpx(const uint8_t*, PacketType_T&, int32_t, int32_t) { return Verdict(true); }

bool AnalyseIpx(const uint8_t*, int32_t, int32_t, int32_t) { return true; }
