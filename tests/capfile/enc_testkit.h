#pragma once
// Shared by the capture file tests and benchmark: frames with known bytes and times, their
// EncFrame_T form, loading with cleanup, hand-made capture files and pcap files for the peers.

#include "capfile/encio.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace enctest {

// A frame with its time in nanoseconds since the epoch.
struct TimedFrame {
  std::vector<uint8_t> bytes;
  int64_t time_ns = 0;
  bool operator==(const TimedFrame&) const = default;
};

// count frames of 60 to 1518 bytes, starting at start_ns and spaced by up to max_gap_us
// (whole microseconds), from a fixed seed.
std::vector<TimedFrame> mixed_frames(size_t count, int64_t start_ns, int64_t max_gap_us,
                                     uint32_t seed);

std::string hex_text(const std::vector<uint8_t>& bytes);  // "XX " a byte

// EncFrame_T records for frames: local calendar fields, microseconds, FrameHexText.
class EncRecords {
 public:
  explicit EncRecords(const std::vector<TimedFrame>& frames);
  EncRecords(const EncRecords&) = delete;
  EncRecords& operator=(const EncRecords&) = delete;
  const EncFrame_T* data() const { return records_.data(); }
  int32_t size() const { return static_cast<int32_t>(records_.size()); }
  EncFrame_T& operator[](size_t i) { return records_[i]; }
  // Replaces a record's text (null for none).
  void set_text(size_t i, std::optional<std::string> text);

 private:
  std::vector<std::string> texts_;
  std::vector<EncFrame_T> records_;
};

// LoadFromSnifferEnc into a full-size array; frees every text it hands out.
class Loaded {
 public:
  static constexpr int32_t kUntouched = -7;
  explicit Loaded(const std::string& path);
  ~Loaded();
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;

  int32_t result = 0;
  int32_t count = kUntouched;
  const EncFrame_T& operator[](size_t i) const { return frames_[i]; }
  std::vector<uint8_t> bytes(size_t i) const;  // parsed back from the frame's text
  int64_t time_ns(size_t i) const;             // from the calendar fields, local time
  std::vector<TimedFrame> frames() const;

 private:
  std::vector<EncFrame_T> frames_;
};

// Builds capture files byte by byte, sound or damaged.
class EncFileBuilder {
 public:
  static constexpr uint16_t kDate = 0x342C;  // 2006-01-12
  // Signature, version record (major 1, kDate, unit 4) and the type-7 record.
  static EncFileBuilder standard();
  EncFileBuilder& signature();
  EncFileBuilder& version(uint16_t major = 1, uint16_t date = kDate, uint8_t unit = 4,
                          uint16_t type = 1, uint32_t length = 18);
  EncFileBuilder& record(uint16_t type, const std::vector<uint8_t>& data);
  EncFileBuilder& record_header(uint16_t type, uint32_t length);
  // A frame record; size and data_length override the frame byte count and record length.
  EncFileBuilder& frame(const std::vector<uint8_t>& bytes, uint64_t ticks = 0,
                        std::optional<uint16_t> size = std::nullopt,
                        std::optional<uint32_t> data_length = std::nullopt);
  EncFileBuilder& end();
  EncFileBuilder& raw(const std::vector<uint8_t>& bytes);
  EncFileBuilder& cut(size_t bytes_off_the_end);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  void save(const std::filesystem::path& path) const;

 private:
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> file_bytes(const std::filesystem::path& path);

// Microsecond pcap with Ethernet frames, written by hand for the peers to convert.
void write_pcap(const std::filesystem::path& path, const std::vector<TimedFrame>& frames);
// Reads a microsecond or nanosecond pcap.
std::vector<TimedFrame> read_pcap(const std::filesystem::path& path);

// Sets TZ for this process and its children for its lifetime.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// Nanoseconds since the epoch of a local calendar time.
int64_t local_ns(int year, int month, int day, int hour, int minute, int second, int microseconds);

}  // namespace enctest
