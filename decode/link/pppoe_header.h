#pragma once
// The fixed part of a PPPoE header, the same five lines in the discovery and session decoders.

#include "decode/core/field_spec.h"

namespace decode {

// clang-format off
inline constexpr FieldSpec kPppoeHeader[] = {
    {.label = "Version              : ", .offset = 0, .form = ValueForm::kDecimal, .shift = 4,
     .mask = 0xF},
    {.label = "Type                 : ", .offset = 0, .form = ValueForm::kDecimal, .mask = 0xF},
    {.label = "Code                 : 0x", .offset = 1},
    {.label = "Session ID           : 0x", .offset = 2, .width = 2},
    {.label = "Length               : 0x", .offset = 4, .width = 2},
};
// clang-format on

}  // namespace decode
