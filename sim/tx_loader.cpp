/*
 * Turns the header and data commands of one port into finished transmit blocks, kept in a map by
 * block number. A header is held until the next first segment takes it over; a frame of up to 1012
 * bytes is stored at once, and a longer one waits for its second segment. A wrong length keeps the
 * block out of the map, while nonzero reserved bytes or a missing header are reported although the
 * block is stored.
 */
#include "sim/tx_loader.h"

#include "sim/format.h"
#include "sim/frame_log.h"

#include <algorithm>

namespace sim {
namespace {

// Inverted flag: a set bit means a counted block. It shares the word with the 14-bit segment
// number, hence the 0x3FFF masks.
constexpr uint16_t kNotContinuous = 0x4000;
constexpr size_t kFirstFrameBytes = 1012;
constexpr size_t kFirstDataOffset = 32;
constexpr size_t kSecondDataOffset = 20;

bool zero(ByteView command, size_t from, size_t to) {
  for (size_t i = from; i < to && i < command.size(); ++i)
    if (command[i] != 0) return false;
  return true;
}

}  // namespace

std::string TxLoader::on_header(ByteView command) {
  if (command.size() < kMinFrame) return format("header command of %zu bytes", command.size());
  header_ = Header{get32(command, 16) + 1, (command[28] & 0x80) != 0,
                   static_cast<uint16_t>(command[29] + 1), get16(command, 30)};
  // The header is already kept at this point, so the next first segment uses it in spite of the
  // error.
  if (!zero(command, 20, 28)) return "header command: bytes 20-27 not zero";
  return {};
}

std::string TxLoader::on_data(ByteView command) {
  if (command.size() < kMinFrame) return format("data command of %zu bytes", command.size());
  const uint16_t segment = get16(command, 16);
  if (!zero(command, 18, 20)) return "data command: bytes 18-19 not zero";
  // Two segment numbers belong to a block, even first: segment 4 opens block 4 / 2 + 1 = 3 and
  // segment 5 completes it.
  return (segment & 1) ? second_segment(command, segment) : first_segment(command, segment);
}

std::string TxLoader::first_segment(ByteView command, uint16_t segment) {
  std::string error;
  if (waiting_) {
    error = format("block %u: second segment missing", waiting_->number);
    waiting_.reset();
  }
  TxBlock block;
  block.number = static_cast<uint32_t>((segment & 0x3FFF) / 2 + 1);
  block.continuous = !(segment & kNotContinuous);
  block.error_flags = command[20];
  block.offset_preamble = command[21];
  const uint16_t length_word = get16(command, 22);
  const size_t length = length_word & 0x0FFF;
  block.bert = length_word & 0x1000;
  block.last = length_word & 0x4000;
  block.length_flag = length_word & 0x8000;
  const uint32_t gap = get32(command, 24);
  block.ip_checksum_bit = gap & 0x20000000;
  block.gap_word = gap & ~0x20000000u;
  // A header serves one block. Without a new one the next block keeps a count of 1 and is
  // reported.
  if (header_) {
    block.count = header_->count;
    block.header_flag = header_->flag;
    block.header_value = header_->value;
    block.mask = header_->mask;
    header_.reset();
  } else if (error.empty()) {
    error = format("block %u: data without a header command", block.number);
  }
  if (length < 48 || length > 2032)
    return format("block %u: frame length %zu", block.number, length);
  // 1044 is 1012 + 32: a 60-byte frame comes in a command of 92 bytes, a 2000-byte frame starts
  // with one of 1044.
  const size_t expected = length <= kFirstFrameBytes ? length + kFirstDataOffset : 1044;
  if (command.size() != expected)
    return format("block %u: first segment of %zu bytes, expected %zu", block.number,
                  command.size(), expected);
  if (!zero(command, 28, 32) && error.empty()) error = "data command: bytes 28-31 not zero";
  const size_t here = std::min(length, kFirstFrameBytes);
  block.frame.assign(command.begin() + kFirstDataOffset, command.begin() + kFirstDataOffset + here);
  if (length > kFirstFrameBytes) {
    // The full size is set now because second_segment() works out the missing part from it.
    block.frame.resize(length, 0);
    waiting_ = std::move(block);
  } else {
    store(std::move(block));
  }
  return error;
}

std::string TxLoader::second_segment(ByteView command, uint16_t segment) {
  if (!waiting_) return format("segment %d without its first segment", segment & 0x3FFF);
  TxBlock block = std::move(*waiting_);
  // Cleared before the checks, so a bad second segment discards the frame and loading it must
  // restart with the first segment.
  waiting_.reset();
  const uint16_t expected_segment = static_cast<uint16_t>(2 * (block.number - 1) + 1);
  if ((segment & 0x3FFF) != expected_segment)
    return format("block %u: second segment numbered %d", block.number, segment & 0x3FFF);
  if (!(segment & kNotContinuous) != block.continuous)
    return format("block %u: segments disagree on continuous transmission", block.number);
  const size_t rest = block.frame.size() - kFirstFrameBytes;
  // A 2000-byte frame leaves 988 bytes, a command of 1008; a short rest is padded up to kMinFrame.
  const size_t expected = std::max(rest + kSecondDataOffset, kMinFrame);
  if (command.size() != expected)
    return format("block %u: second segment of %zu bytes, expected %zu", block.number,
                  command.size(), expected);
  std::copy_n(command.begin() + kSecondDataOffset, rest, block.frame.begin() + kFirstFrameBytes);
  store(std::move(block));
  return {};
}

void TxLoader::store(TxBlock block) {
  // Block 1 starts a new load and drops the old one; other numbers add or replace a block.
  if (block.number == 1) {
    blocks_.clear();
    complete_ = false;
  }
  if (block.last) complete_ = true;
  blocks_[block.number] = std::move(block);
}

std::string TxLoader::dump(int port) const {
  std::string out;
  for (const auto& [number, b] : blocks_) {
    out +=
        format("port=%d block=%u length=%zu count=%u continuous=%d last=%d bert=%d errors=0x%02x "
               "offset_preamble=0x%02x length_flag=%d gap_word=%u ip_checksum=%d header_flag=%d "
               "header_value=%d mask=0x%04x\n",
               port, number, b.frame.size(), b.count, b.continuous, b.last, b.bert, b.error_flags,
               b.offset_preamble, b.length_flag, b.gap_word, b.ip_checksum_bit, b.header_flag,
               b.header_value, b.mask);
    out += "data=" + to_hex(b.frame) + "\n";
  }
  return out;
}

}  // namespace sim
