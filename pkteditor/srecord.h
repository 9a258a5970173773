#pragma once
// S-record frame files (".s"): one frame as S3 data records of 32 bytes, between the header
// record "S00500000000FA" and the end record "S70500000000FA", CR LF after every line. The
// editor frame's open and save buttons and the packet editor control's file operations all
// read and write through here.
#include "pkteditor/editor_model.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pkteditor {

// The file text of a frame of `length` bytes: bytes past the end of `data` are written as FF.
std::string SrecordText(std::span<const uint8_t> data, std::size_t length);

// Replaces the file whole (written beside it, then renamed; a link in its place is replaced,
// never followed). False when it could not be written; the old file then stays.
bool SaveSrecordFile(const std::filesystem::path& file, std::span<const uint8_t> data,
                     std::size_t length);

// The first line of a file that is no sound S-record.
struct SrecordFault {
  enum class Kind : uint8_t {
    NotARecord,  // no "S" and a type digit first
    Digits,      // a character that is no hex digit, or an odd number of digits
    Count,       // the count pair disagrees with the pairs after it
    Checksum,    // the checksum pair disagrees with the pairs before it
    Address,     // an S3 record whose address is not where the data before it ends
  };
  Kind kind = Kind::NotARecord;
  std::size_t line = 0;  // from 1
  std::string text;      // the line as it stood, without its line end
};

struct SrecordData {
  std::vector<uint8_t> bytes;  // at most the reader's limit
  bool more = false;           // the file held more data bytes than the limit
  bool data_records = false;   // the file held an S3 record
  std::optional<SrecordFault> fault;
};

// Takes the data of every S3 record (the pairs after type, count and address, without the
// last pair, the checksum); other records are checked and skipped. Every record's digits,
// count and checksum are checked, and each S3 record must start where the data before it
// ends: the first line that fails ends the reading with its fault. Empty lines are skipped.
// Lines end with LF or CR LF; the last one may have no line end.
class SrecordReader {
 public:
  explicit SrecordReader(std::size_t limit = kEditorFrameBytes);
  void Feed(std::string_view text);
  // Ends the last line and hands the data over.
  SrecordData Finish();
  // Nothing more is taken: past the limit, or after a fault.
  bool Full() const { return data_.more || data_.fault.has_value(); }

 private:
  void EndLine();
  std::optional<SrecordFault::Kind> CheckRecord(std::string_view line,
                                                std::vector<uint8_t>& pairs) const;
  void Append(uint8_t byte);

  std::size_t limit_;
  std::size_t line_number_ = 0;
  std::size_t next_address_ = 0;  // where the next S3 record's data must start
  std::size_t line_cap_;          // longer lines hold more than the limit anyway
  std::string line_;
  SrecordData data_;
};

SrecordData ReadSrecordText(std::string_view text, std::size_t limit = kEditorFrameBytes);
// Nothing when the file cannot be opened as a regular file.
std::optional<SrecordData> LoadSrecordFile(const std::filesystem::path& file,
                                           std::size_t limit = kEditorFrameBytes);

}  // namespace pkteditor
