/*
 * Stores frames as packed bytes and serializes them into a capture file. fill turns the hex texts
 * into one byte run, with ends_ marking where a frame stops, and build_file puts the file header,
 * the frame fields and an end record around those bytes. WriteEncFile checks the name, builds from
 * the shared table and writes the result, so fill has to come first. frames_ and ends_ grow
 * together and share an index.
 */
#include "capfile/enc_writer.h"

#include "capfile/enc_format.h"
#include "capfile/enc_time.h"
#include "capfile/file_bytes.h"
#include "capfile/hex_codec.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace encio {
namespace {

// The version record's DOS time: hour field 24, which no reader takes as a time of day.
constexpr uint16_t kDosTimeUnused = 0xC000;
constexpr uint8_t kHeaderExtraData[8] = {0x00, 0xE1, 0xF5, 0x05, 0xC4, 0x93, 0x7C, 0x00};
constexpr uint8_t kBufferFlags = 0x18;

void put_file_header(std::vector<uint8_t>& out, uint16_t date) {
  out.insert(out.end(), kSignature, kSignature + kSignatureSize);
  // The fields below add up to 18 bytes; the length given here must cover them, or a reader looks
  // for the next record in the wrong place.
  put_record_header(out, RecVersion, kVersionDataSize);
  put_u16(out, 1);   // major version
  put_u16(out, 16);  // minor version
  put_u16(out, kDosTimeUnused);
  put_u16(out, date);
  out.push_back(RecFrame);
  out.push_back(1);  // network type: Ethernet
  out.push_back(1);  // format version
  out.push_back(kWriterTimeUnit);
  out.insert(out.end(), 6, 0);
  put_record_header(out, RecHeaderExtra, sizeof kHeaderExtraData);
  out.insert(out.end(), kHeaderExtraData, kHeaderExtraData + sizeof kHeaderExtraData);
}

void put_frame_record(std::vector<uint8_t>& out, const uint8_t* time_bytes, const uint8_t* bytes,
                      size_t n) {
  // The length counts the 14 bytes of fields written below as well as the frame bytes.
  put_record_header(out, RecFrame, static_cast<uint32_t>(n + kFrameFieldsSize));
  out.insert(out.end(), time_bytes, time_bytes + 6);
  put_u16(out, static_cast<uint16_t>(n));
  out.push_back(0);  // frame status
  out.push_back(kBufferFlags);
  put_u16(out, 0);  // untruncated size
  put_u16(out, 0);  // reserved
  out.insert(out.end(), bytes, bytes + n);
}

// Local midnight before a time, and that day's DOS date.
struct FileDay {
  int64_t midnight_us = 0;
  uint16_t date = 0;
};

FileDay file_day(time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  const uint16_t date = dos_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  // Midnight is taken back from the DOS date, so it is the same base a reader derives from the
  // header.
  return {static_cast<int64_t>(dos_date_midnight(date)) * 1000000, date};
}

}  // namespace

void FrameTable::fill(const EncFrame_T* frames, int32_t count) {
  frames_.clear();
  ends_.clear();
  bytes_.clear();
  const int32_t n = frames ? std::clamp(count, 0, EncMaxFrames) : 0;
  for (int32_t j = 0; j < n; ++j) {
    const EncFrame_T& frame = frames[j];
    if (!frame.text) continue;
    const size_t start = bytes_.size();
    append_hex_bytes(frame.text, bytes_);
    if (bytes_.size() == start) continue;
    if (bytes_.size() - start > kMaxFrameBytes) bytes_.resize(start + kMaxFrameBytes);
    EncFrame_T fields = frame;
    // The text belongs to the caller, who may free it after the call.
    fields.text = nullptr;
    frames_.push_back(fields);
    ends_.push_back(bytes_.size());
  }
}

std::vector<uint8_t> FrameTable::build_file() const {
  // Every time is counted from midnight of the earliest frame's day, so frames of later days
  // keep their date.
  FrameClock clock;
  // A frame whose time cannot be converted keeps 0, which lies before the base and is encoded as
  // midnight of the file's day.
  std::vector<int64_t> times(frames_.size(), 0);
  std::optional<int64_t> earliest;
  for (size_t j = 0; j < frames_.size(); ++j) {
    const auto us = clock.microseconds_of(frames_[j]);
    if (!us) continue;
    times[j] = *us;
    earliest = std::min(earliest.value_or(*us), *us);
  }
  // Without a convertible time the file takes today's date.
  const FileDay day =
      file_day(earliest ? static_cast<time_t>(*earliest / 1000000) : std::time(nullptr));

  std::vector<uint8_t> out;
  out.reserve(64 + bytes_.size() + frames_.size() * kFrameHeaderSize);
  put_file_header(out, day.date);
  size_t start = 0;
  for (size_t j = 0; j < frames_.size(); ++j) {
    uint8_t time_bytes[6];
    encode_enc_timestamp(times[j] - day.midnight_us, kWriterTimeUnit, time_bytes);
    // With ends_ {60, 124} the second frame starts at 60 and has 64 bytes.
    put_frame_record(out, time_bytes, bytes_.data() + start, ends_[j] - start);
    start = ends_[j];
  }
  put_record_header(out, RecEnd, 0);
  return out;
}

FrameTable& frame_table() {
  static FrameTable table;
  return table;
}

bool enc_name_accepted(const std::string& name) {
  // "a.enc.enc" is refused: the first match ends at 5, the name at 9. So is "A.ENC", since the
  // case must match.
  const size_t p = name.find(".enc");
  return p != std::string::npos && p + 4 == name.size();
}

bool WriteEncFile(const std::string& name) {
  // A refused name stops here, before a file is built or touched.
  if (!enc_name_accepted(name) || !write_file_bytes(name, frame_table().build_file())) {
    platform::message_box(KorvexText::tr("File name or path error!"), KorvexText::tr("Warning"),
                          platform::Buttons::Ok, platform::Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace encio
