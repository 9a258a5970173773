/*
 * Makes frames and capture files for tests and reads them back in a comparable form, a list of
 * TimedFrame. EncRecords turns such a list into reader-style records; Loaded runs the reader on a
 * file and turns its records back. EncFileBuilder puts a file together piece by piece, so that
 * lengths and sizes can be made to disagree with the data, while write_pcap and read_pcap make the
 * trip through pcap. Record times are local time, so the time zone must be the same when records
 * are made and when they are turned back.
 */
#include "tests/capfile/enc_testkit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace enctest {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
uint32_t get32(const uint8_t* p) {
  // p[3] is widened before the shift, since a byte of 0x80 or more moved up 24 bits would not fit
  // an int.
  return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::vector<TimedFrame> mixed_frames(size_t count, int64_t start_ns, int64_t max_gap_us,
                                     uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> size(60, 1518);
  std::uniform_int_distribution<int64_t> gap(0, max_gap_us);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<TimedFrame> frames(count);
  int64_t t = start_ns;
  for (auto& f : frames) {
    f.bytes.resize(static_cast<size_t>(size(rng)));
    for (auto& b : f.bytes) b = static_cast<uint8_t>(byte(rng));
    f.time_ns = t;
    // Gaps are whole microseconds, the finest step the records keep, so times survive a round trip
    // if start_ns is whole microseconds too.
    t += gap(rng) * 1000;
  }
  return frames;
}

std::string hex_text(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
    text += ' ';
  }
  return text;
}

EncRecords::EncRecords(const std::vector<TimedFrame>& frames)
    : texts_(frames.size()), records_(frames.size()) {
  // The records point into texts_, which has its full size from the start, so the pointers stay
  // good. Times go down to the microsecond: 1234567890 ns is 1 s and 234567 us, and the last 890
  // ns are dropped.
  for (size_t i = 0; i < frames.size(); ++i) {
    texts_[i] = hex_text(frames[i].bytes);
    EncFrame_T& r = records_[i];
    const time_t seconds = static_cast<time_t>(frames[i].time_ns / 1000000000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    r.second = tm.tm_sec;
    r.minute = tm.tm_min;
    r.hour = tm.tm_hour;
    r.day = tm.tm_mday;
    r.month = tm.tm_mon + 1;
    r.year = tm.tm_year + 1900;
    r.daylight = -1;
    r.microseconds = static_cast<int32_t>(frames[i].time_ns / 1000 % 1000000);
    r.text = texts_[i].data();
    r.length = static_cast<int16_t>(frames[i].bytes.size());
  }
}

void EncRecords::set_text(size_t i, std::optional<std::string> text) {
  if (!text) {
    records_[i].text = nullptr;
    return;
  }
  // The assignment may change the string's buffer, so the record's pointer is taken again. The
  // record's length stays as it was.
  texts_[i] = std::move(*text);
  records_[i].text = texts_[i].data();
}

Loaded::Loaded(const std::string& path) : frames_(EncMaxFrames) {
  // The destructor frees each text, so records the reader does not fill must hold null.
  for (auto& f : frames_) f.text = nullptr;
  result = LoadFromSnifferEnc(frames_.data(), &count, path);
}

Loaded::~Loaded() {
  for (auto& f : frames_) std::free(f.text);
}

std::vector<uint8_t> Loaded::bytes(size_t i) const {
  std::vector<uint8_t> out;
  const char* t = frames_[i].text;
  // The step is 3 over a separator and 2 at the end: in "AB CD" it goes from A to C, then onto the
  // terminator, not past it. A null text gives no bytes and a lone last digit is dropped.
  for (; t && t[0] && t[1]; t += t[2] ? 3 : 2)
    out.push_back(static_cast<uint8_t>(std::strtoul(std::string(t, 2).c_str(), nullptr, 16)));
  return out;
}

int64_t Loaded::time_ns(size_t i) const {
  const EncFrame_T& f = frames_[i];
  return local_ns(f.year, f.month, f.day, f.hour, f.minute, f.second, f.microseconds);
}

std::vector<TimedFrame> Loaded::frames() const {
  std::vector<TimedFrame> out;
  for (int32_t i = 0; i < count; ++i)
    out.push_back({bytes(static_cast<size_t>(i)), time_ns(static_cast<size_t>(i))});
  return out;
}

EncFileBuilder EncFileBuilder::standard() {
  EncFileBuilder b;
  // 17 bytes of signature, 24 of version record and 14 of record 7 make the 55 bytes ahead of the
  // first frame.
  b.signature().version().record(7, {0x00, 0xE1, 0xF5, 0x05, 0xC4, 0x93, 0x7C, 0x00});
  return b;
}

EncFileBuilder& EncFileBuilder::signature() {
  static const char sig[] = "TRSNIFF data    \x1a";
  bytes_.insert(bytes_.end(), sig, sig + 17);
  return *this;
}

EncFileBuilder& EncFileBuilder::version(uint16_t major, uint16_t date, uint8_t unit, uint16_t type,
                                        uint32_t length) {
  // length goes into the header as given; the data that follows is 18 bytes whatever it says.
  record_header(type, length);
  put16(bytes_, major);
  put16(bytes_, 16);
  put16(bytes_, 0);
  put16(bytes_, date);
  bytes_.insert(bytes_.end(), {4, 1, 1, unit, 0, 0, 0, 0, 0, 0});
  return *this;
}

EncFileBuilder& EncFileBuilder::record(uint16_t type, const std::vector<uint8_t>& data) {
  record_header(type, static_cast<uint32_t>(data.size()));
  return raw(data);
}

EncFileBuilder& EncFileBuilder::record_header(uint16_t type, uint32_t length) {
  put16(bytes_, type);
  put32(bytes_, length);
  return *this;
}

EncFileBuilder& EncFileBuilder::frame(const std::vector<uint8_t>& bytes, uint64_t ticks,
                                      std::optional<uint16_t> size,
                                      std::optional<uint32_t> data_length) {
  // 14 bytes of frame header precede the frame, so 64 bytes give a data length of 78 unless
  // data_length overrides it. Only the low 48 bits of ticks are stored, low byte first.
  record_header(4, data_length.value_or(static_cast<uint32_t>(bytes.size() + 14)));
  for (int i = 0; i < 6; ++i) bytes_.push_back(static_cast<uint8_t>(ticks >> (8 * i)));
  put16(bytes_, size.value_or(static_cast<uint16_t>(bytes.size())));
  bytes_.insert(bytes_.end(), {0, 0x18, 0, 0, 0, 0});
  return raw(bytes);
}

EncFileBuilder& EncFileBuilder::end() { return record_header(3, 0); }

EncFileBuilder& EncFileBuilder::raw(const std::vector<uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

EncFileBuilder& EncFileBuilder::cut(size_t bytes_off_the_end) {
  bytes_.resize(bytes_.size() - bytes_off_the_end);
  return *this;
}

void EncFileBuilder::save(const fs::path& path) const {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes_.data()),
            static_cast<std::streamsize>(bytes_.size()));
}

std::vector<uint8_t> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_pcap(const fs::path& path, const std::vector<TimedFrame>& frames) {
  std::vector<uint8_t> out;
  put32(out, 0xA1B2C3D4);
  put16(out, 2);
  put16(out, 4);
  put32(out, 0);      // time zone
  put32(out, 0);      // accuracy
  put32(out, 65535);  // snap length
  put32(out, 1);      // Ethernet
  for (const auto& f : frames) {
    put32(out, static_cast<uint32_t>(f.time_ns / 1000000000));
    put32(out, static_cast<uint32_t>(f.time_ns / 1000 % 1000000));
    put32(out, static_cast<uint32_t>(f.bytes.size()));
    put32(out, static_cast<uint32_t>(f.bytes.size()));
    out.insert(out.end(), f.bytes.begin(), f.bytes.end());
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

std::vector<TimedFrame> read_pcap(const fs::path& path) {
  const auto in = file_bytes(path);
  if (in.size() < 24) throw std::runtime_error("pcap too short: " + path.string());
  const uint32_t magic = get32(in.data());
  if (magic != 0xA1B2C3D4 && magic != 0xA1B23C4D)
    throw std::runtime_error("not a little-endian pcap: " + path.string());
  const int64_t fraction_ns = magic == 0xA1B23C4D ? 1 : 1000;
  std::vector<TimedFrame> frames;
  size_t at = 24;
  while (at + 16 <= in.size()) {
    const uint32_t caplen = get32(&in[at + 8]);
    // The loop condition keeps this subtraction from going below zero. Fewer than 16 bytes left at
    // the end are ignored, but a record whose data is cut off throws.
    if (caplen > in.size() - at - 16) throw std::runtime_error("pcap record cut off");
    TimedFrame f;
    f.time_ns = int64_t{get32(&in[at])} * 1000000000 + int64_t{get32(&in[at + 4])} * fraction_ns;
    f.bytes.assign(in.begin() + static_cast<ptrdiff_t>(at + 16),
                   in.begin() + static_cast<ptrdiff_t>(at + 16 + caplen));
    frames.push_back(std::move(f));
    at += 16 + caplen;
  }
  return frames;
}

ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
  // Copied before setenv, which may invalidate the pointer from getenv. It stays unset when TZ was
  // not set, so the destructor removes TZ again instead of leaving an empty value.
  if (const char* old = std::getenv("TZ")) previous_ = old;
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (previous_)
    ::setenv("TZ", previous_->c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

int64_t local_ns(int year, int month, int day, int hour, int minute, int second, int microseconds) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime work out from the zone whether daylight saving applies, so the caller gives
  // wall clock time only.
  tm.tm_isdst = -1;
  return int64_t{std::mktime(&tm)} * 1000000000 + int64_t{microseconds} * 1000;
}

}  // namespace enctest
