#pragma once
// Reassembles the transmit blocks that the host loads into one port: a header command and one
// or two data segments per block, every length checked against the block's frame length.

#include "sim/frame.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct TxBlock {
  uint32_t number = 0;  // from 1 in loading order
  uint32_t count = 1;   // frames to send (the header carries count - 1)
  bool header_flag = false;
  uint16_t header_value = 0;  // byte 29 + 1
  uint16_t mask = 0;
  bool continuous = false;
  bool last = false;
  bool bert = false;
  bool length_flag = false;     // length word bit 0x8000
  uint8_t error_flags = 0;      // byte 20
  uint8_t offset_preamble = 0;  // byte 21
  uint32_t gap_word = 0;        // without the IP checksum bit
  bool ip_checksum_bit = false;
  Bytes frame;
};

class TxLoader {
 public:
  // Each returns an error text when the command breaks the block format, empty when it fits.
  std::string on_header(ByteView command);
  std::string on_data(ByteView command);

  // True once the block marked last has arrived; cleared by the next block 1.
  bool complete() const { return complete_; }
  const std::map<uint32_t, TxBlock>& blocks() const { return blocks_; }
  // The loaded blocks as text, one block a line pair.
  std::string dump(int port) const;

 private:
  std::string first_segment(ByteView command, uint16_t segment);
  std::string second_segment(ByteView command, uint16_t segment);
  void store(TxBlock block);

  struct Header {
    uint32_t count;
    bool flag;
    uint16_t value;
    uint16_t mask;
  };
  std::optional<Header> header_;
  std::optional<TxBlock> waiting_;  // a long frame whose second segment is due
  std::map<uint32_t, TxBlock> blocks_;
  bool complete_ = false;
};

}  // namespace sim
