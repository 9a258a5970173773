#pragma once
// Reading an FPGA image file: the bitstream after its start marker, in 256-byte blocks.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace device {

inline constexpr size_t kFpgaBlockBytes = 256;
inline constexpr size_t kMaxFpgaBlocks = 2049;

enum class FpgaImageStatus { Ok, Unreadable, Bad };

// The blocks to send: up to and including the first all-0xFF block, or every complete block
// before the end of the file; a trailing incomplete block is not sent. Bad when the marker is
// missing, no complete block follows it, or there are more than kMaxFpgaBlocks.
FpgaImageStatus read_fpga_image(const char* path, std::vector<uint8_t>& blocks);
// The same from an open file, read from its current position.
FpgaImageStatus read_fpga_image(std::FILE* file, std::vector<uint8_t>& blocks);

}  // namespace device
