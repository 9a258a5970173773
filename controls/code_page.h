#pragma once
#include <cstdint>
#include <optional>

namespace controls {

// The 8-bit code page in which the controls show and take bytes as characters
// (Western Windows: Latin-1 with printable characters in 0x80..0x9F).
char16_t byte_to_char(uint8_t byte);
std::optional<uint8_t> char_to_byte(char16_t ch);

}  // namespace controls
