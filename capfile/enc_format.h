#pragma once
// Layout of a Sniffer (DOS) capture file: a signature, then records of a 6-byte header (16-bit
// type, 32-bit data length, little-endian) and their data. Parsing works on the whole file in
// memory and checks every offset against its size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace encio {

inline constexpr uint8_t kSignature[17] = {'T', 'R', 'S', 'N', 'I', 'F', 'F', ' ', 'd',
                                           'a', 't', 'a', ' ', ' ', ' ', ' ', 0x1A};
inline constexpr size_t kSignatureSize = sizeof kSignature;
inline constexpr size_t kRecordHeaderSize = 6;
inline constexpr size_t kVersionDataSize = 18;
// A frame record's data start with 14 bytes (time stamp, sizes, flags) before the frame.
inline constexpr size_t kFrameFieldsSize = 14;
inline constexpr size_t kFrameHeaderSize = kRecordHeaderSize + kFrameFieldsSize;
// The longest frame a record carries: its data length stays within 16 bits, which the format's
// readers take from it.
inline constexpr size_t kMaxFrameBytes = 0xFFFF - kFrameFieldsSize;

enum RecordType : uint16_t { RecVersion = 1, RecEnd = 3, RecFrame = 4, RecHeaderExtra = 7 };

// Offsets inside the file (version record) and inside a frame record.
inline constexpr size_t kMajorVersionAt = 23;
inline constexpr size_t kDosDateAt = 29;
inline constexpr size_t kTimeUnitAt = 34;
inline constexpr size_t kFrameTimeAt = 6;
inline constexpr size_t kFrameSizeAt = 12;

inline uint16_t get_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t get_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void put_u16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  put_u16(out, static_cast<uint16_t>(v));
  put_u16(out, static_cast<uint16_t>(v >> 16));
}
inline void put_record_header(std::vector<uint8_t>& out, uint16_t type, uint32_t length) {
  put_u16(out, type);
  put_u32(out, length);
}

struct EncHeader {
  uint16_t dos_date = 0;
  uint8_t time_unit = 0;
  // Major version 1 (this system's files) walks the header records to the first frame record;
  // other writers put frames right behind the version record, where the walk finds them too.
  bool walk_mode = false;
  size_t records_start = 0;  // first record behind the version record
};

// The signature and the version record; nullopt when the file is not in this format (wrong
// signature, first record not a whole version record, unknown time unit).
std::optional<EncHeader> parse_header(std::span<const uint8_t> file);

struct EncRecord {
  uint16_t type = 0;
  size_t offset = 0;       // of the record header
  size_t data_length = 0;  // bytes behind the 6-byte header, all inside the file
};

enum class RecordStep {
  Record,     // a whole record
  End,        // the end record
  Truncated,  // a header or data cut off by the end of the file
  Eof,        // no bytes left (the end record is missing)
};

// Steps through the records from an offset; each record returned lies wholly inside the file.
class RecordWalker {
 public:
  RecordWalker(std::span<const uint8_t> file, size_t offset) : file_(file), offset_(offset) {}
  RecordStep next(EncRecord& record);
  size_t offset() const { return offset_; }

 private:
  std::span<const uint8_t> file_;
  size_t offset_;
};

// What a frame record holds.
enum class FrameShape {
  Frame,    // at least one frame byte
  Empty,    // a frame of no bytes
  Short,    // data shorter than the frame record's own fields
  Damaged,  // the frame byte count exceeds the record, or the record exceeds 16 bits
};
FrameShape frame_shape(std::span<const uint8_t> file, const EncRecord& record);
inline size_t frame_bytes(const EncRecord& record) { return record.data_length - kFrameFieldsSize; }

// Where the frame records of a file begin: the first frame record, or where the walk through
// the header records stopped when it found none.
struct FrameStart {
  size_t offset = 0;
  bool found = false;
};
FrameStart find_frames(std::span<const uint8_t> file, const EncHeader& header);

}  // namespace encio
