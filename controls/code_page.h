#pragma once
#include <cstdint>
#include <optional>

namespace controls {

// The 8-bit code page in which the controls show and take bytes as characters
// (Western Windows: Latin-1 with printable characters in 0x80..0x9F).
char16_t byte_to_char(uint8_t byte);
// False for the control codes 0..31 and the five places the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D): no font has a glyph for those, so views show them as ".".
bool has_glyph(uint8_t byte);
std::optional<uint8_t> char_to_byte(char16_t ch);

}  // namespace controls
