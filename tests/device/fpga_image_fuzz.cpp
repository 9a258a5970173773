// Arbitrary FPGA image files into the image reader.
#include "device/fpga_image.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  std::vector<uint8_t> blocks;
  const device::FpgaImageStatus status = device::read_fpga_image(file, blocks);
  std::fclose(file);
  const bool whole_blocks = blocks.size() % device::kFpgaBlockBytes == 0;
  const bool in_range = blocks.size() <= device::kMaxFpgaBlocks * device::kFpgaBlockBytes;
  // Whatever the status, the output must consist of whole blocks and stay within the maximum. Ok
  // also promises at least one block. The trap crashes the process, which is how the fuzzer
  // notices a broken rule.
  if (!whole_blocks || !in_range || (status == device::FpgaImageStatus::Ok && blocks.empty()))
    __builtin_trap();
  return 0;
}
