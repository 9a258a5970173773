#pragma once
// The FPGA download as the tester sees it: the start and finish forms of the control command,
// the bitstream blocks (bit order reversed on the wire) compared with the source image, and
// the end command after which the configured event is due.

#include "sim/frame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using FpgaBlock = std::array<uint8_t, 256>;

// The blocks of an FPGA image: after the first 40 00 01 00, complete 256-byte groups up to and
// including the first that is all 0xFF, at most 2049.
std::vector<FpgaBlock> scan_fpga_image(ByteView image);
uint8_t reverse_bits(uint8_t byte);

class FpgaSession {
 public:
  void set_reference(std::vector<FpgaBlock> blocks) { reference_ = std::move(blocks); }
  // Each returns an error text when the command does not fit the sequence, empty otherwise.
  std::string on_control(ByteView command);
  std::string on_block(ByteView command);
  std::string on_end();

  struct Status {
    uint32_t expected = 0;  // blocks announced by the start form
    uint32_t received = 0;
    uint32_t mismatched = 0;  // blocks that differ from the reference image
    bool started = false;
    bool ended = false;
    bool finished = false;  // the finish form arrived
  };
  const Status& status() const { return status_; }

 private:
  std::optional<std::vector<FpgaBlock>> reference_;
  Status status_;
};

}  // namespace sim
