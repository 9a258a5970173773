/*
 * Ends the chain with a true verdict, reading no bytes and leaving the result unchanged.
 */
#include "classify/parsers.h"

Handoff ParseArp(const uint8_t*, PacketType_T&, int32_t, int32_t) { return Verdict(true); }
