#pragma once
// FrameHexText ("XX " a byte, upper case) from frame bytes and back. Both directions handle
// 16 bytes a step with SSSE3 where the processor has it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace encio {

// The FrameHexText of n > 0 bytes, NUL-terminated, allocated with malloc; null when memory
// runs out.
char* frame_hex_text(const uint8_t* bytes, size_t n);

// Appends the bytes of a hex text of either case with its blanks left out; an odd last digit
// is dropped. Characters that are not hex digits are taken as the original converter took
// them: c - 48 up to '9', c - 55 up to 'F', c - 87 above.
void append_hex_bytes(const char* text, std::vector<uint8_t>& out);

}  // namespace encio
