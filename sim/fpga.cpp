/*
 * Takes the reference blocks from an image and checks a download against them as it arrives. A
 * start form resets the status, each block is then compared with the reference block at its
 * arrival position, and the end and finish forms check that the counts agree. Errors come back as
 * text and do not stop the session, so later commands are still counted.
 */
#include "sim/fpga.h"

#include "sim/format.h"

#include <algorithm>

namespace sim {
namespace {

constexpr uint8_t kMarker[] = {0x40, 0x00, 0x01, 0x00};
constexpr size_t kMaxBlocks = 2049;
constexpr size_t kBlockOffset = 16;

}  // namespace

uint8_t reverse_bits(uint8_t byte) {
  uint8_t out = 0;
  for (int i = 0; i < 8; ++i)
    if (byte & (1 << i)) out = static_cast<uint8_t>(out | (0x80 >> i));
  return out;
}

std::vector<FpgaBlock> scan_fpga_image(ByteView image) {
  std::vector<FpgaBlock> blocks;
  const auto marker =
      std::search(image.begin(), image.end(), std::begin(kMarker), std::end(kMarker));
  if (marker == image.end()) return blocks;
  size_t at = static_cast<size_t>(marker - image.begin()) + sizeof kMarker;
  while (at + 256 <= image.size() && blocks.size() < kMaxBlocks) {
    FpgaBlock block;
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), 256, block.begin());
    blocks.push_back(block);
    at += 256;
    // The all-0xFF block is already stored, so the terminator counts as a block.
    if (std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0xFF; })) break;
  }
  return blocks;
}

std::string FpgaSession::on_control(ByteView command) {
  const uint16_t word = get16(command, 16);
  // The low 15 bits hold the count less one: 0x87FF has the top bit set and so starts a download
  // of 2048 blocks.
  const uint32_t blocks = (word & 0x7FFFu) + 1;
  if (word & 0x8000) {
    status_ = {};
    status_.expected = blocks;
    status_.started = true;
    if (reference_ && reference_->size() != blocks) {
      return format("download announces %u blocks, the image has %zu", blocks, reference_->size());
    }
    return {};
  }
  status_.finished = true;
  if (!status_.ended) return "download finished before its end command";
  return blocks == status_.expected ? std::string{} : "finish form announces another block count";
}

std::string FpgaSession::on_block(ByteView command) {
  if (command.size() < kBlockOffset + 256) return "bitstream block shorter than 272 bytes";
  if (!status_.started) return "bitstream block outside a download";
  const uint32_t index = status_.received++;
  if (!reference_) return {};
  // Blocks beyond the end of the reference count as mismatched; the index test also guards the
  // lookup below.
  bool same = index < reference_->size();
  for (size_t i = 0; same && i < 256; ++i)
    same = reverse_bits(command[kBlockOffset + i]) == (*reference_)[index][i];
  if (same) return {};
  ++status_.mismatched;
  return format("bitstream block %u differs from the image", index + 1);
}

std::string FpgaSession::on_end() {
  status_.ended = true;
  if (status_.received == status_.expected) return {};
  return format("download ended after %u of %u blocks", status_.received, status_.expected);
}

}  // namespace sim
