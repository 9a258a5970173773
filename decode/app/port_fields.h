#pragma once
// The two port lines that open the TCP and the UDP header, each with the port's service name.

#include <cstdint>
#include <string>

#include "decode/core/field_spec.h"
#include "decode/core/field_text.h"

namespace decode {

inline std::string PortLineName(uint64_t port) {
  return PortToServiceName(static_cast<uint32_t>(port));
}

inline constexpr FieldSpec kPortFields[] = {
    {.label = "Source Port      : 0x", .width = 2, .name = PortLineName},
    {.label = "Destination Port : 0x", .offset = 2, .width = 2, .name = PortLineName},
};

}  // namespace decode
