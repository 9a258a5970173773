/*
 * Validates a capture file held in memory and steps through its records. parse_header yields the
 * offset from which find_frames walks to the first frame record. frame_shape then classifies such
 * a record; it reads at the record's offset without a bounds check of its own, so it needs a
 * record that the walker returned for the same file.
 */
#include "capfile/enc_format.h"

#include "capfile/enc_time.h"

#include <cstring>

namespace encio {

std::optional<EncHeader> parse_header(std::span<const uint8_t> file) {
  if (file.size() < kSignatureSize + kRecordHeaderSize ||
      std::memcmp(file.data(), kSignature, kSignatureSize) != 0)
    return std::nullopt;
  const uint8_t* version = file.data() + kSignatureSize;
  const uint32_t length = get_u32(version + 2);
  const size_t left = file.size() - kSignatureSize - kRecordHeaderSize;
  if (get_u16(version) != RecVersion || length < kVersionDataSize || length > left)
    return std::nullopt;
  EncHeader header;
  // Version data start at byte 23, so the 18 bytes required above reach byte 40 and cover every
  // offset read here.
  header.dos_date = get_u16(file.data() + kDosDateAt);
  header.time_unit = file[kTimeUnitAt];
  if (header.time_unit >= kTimeUnitCount) return std::nullopt;
  header.walk_mode = file[kMajorVersionAt] == 1;
  header.records_start = kSignatureSize + kRecordHeaderSize + length;
  return header;
}

RecordStep RecordWalker::next(EncRecord& record) {
  const size_t left = file_.size() - offset_;
  if (left == 0) return RecordStep::Eof;
  if (left < kRecordHeaderSize) return RecordStep::Truncated;
  const uint8_t* p = file_.data() + offset_;
  const uint32_t length = get_u32(p + 2);
  if (length > left - kRecordHeaderSize) return RecordStep::Truncated;
  record.type = get_u16(p);
  record.offset = offset_;
  record.data_length = length;
  offset_ += kRecordHeaderSize + length;
  return record.type == RecEnd ? RecordStep::End : RecordStep::Record;
}

FrameShape frame_shape(std::span<const uint8_t> file, const EncRecord& record) {
  if (record.data_length < kFrameFieldsSize) return FrameShape::Short;
  // The test above keeps this subtraction from wrapping: 14 data bytes give 0, 13 would give a
  // huge count.
  const size_t n = frame_bytes(record);
  if (n > kMaxFrameBytes) return FrameShape::Damaged;
  if (get_u16(file.data() + record.offset + kFrameSizeAt) > n) return FrameShape::Damaged;
  return n == 0 ? FrameShape::Empty : FrameShape::Frame;
}

FrameStart find_frames(std::span<const uint8_t> file, const EncHeader& header) {
  RecordWalker walker(file, header.records_start);
  EncRecord record;
  for (;;) {
    // Taken before next, which moves past the record, so the result points at the frame record's
    // header.
    const size_t at = walker.offset();
    if (walker.next(record) != RecordStep::Record) return {at, false};
    if (record.type == RecFrame) return {at, true};
  }
}

}  // namespace encio
