#pragma once
// The name after a TCP or UDP port line, as a field-spec name function.

#include <cstdint>
#include <string>

#include "capture/decode/field_text.h"

namespace decode {

inline std::string PortLineName(uint64_t port) {
  return PortToServiceName(static_cast<uint32_t>(port));
}

}  // namespace decode
