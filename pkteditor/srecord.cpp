/*
 * Turns a frame into S-record text and reads such text back. Writing cuts the frame into S3
 * records between two fixed records. Reading is incremental: Feed gathers characters into a line,
 * EndLine has CheckRecord test it and then appends its data, and Finish closes an unfinished last
 * line and moves the result out, so a reader serves one text only. Once a fault or a byte beyond
 * the limit makes Full true, later lines are counted but not decoded. Whole strings and file
 * chunks go through the same reader.
 */
#include "pkteditor/srecord.h"

#include "core/settings/settings_file.h"
#include "platform/file_open.h"
#include "util/hex_digit.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

namespace pkteditor {
namespace {

// In both fixed records the count is 05, the four address bytes are zero and the checksum is FF -
// 05 = FA.
constexpr std::string_view kHeaderRecord = "S00500000000FA";
constexpr std::string_view kEndRecord = "S70500000000FA";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kRecordBytes = 32;
constexpr std::size_t kDataPairsFrom = 6;  // type, count and four address pairs

void AppendHex(std::string& out, uint8_t byte) {
  out += hexdigit::kUpper[byte >> 4];
  out += hexdigit::kUpper[byte & 0x0F];
}

// The count byte covers four address bytes, the data and the checksum, so 32 data bytes give 37,
// written 25. It must fit one byte, which limits `count` to 250.
void AppendRecord(std::string& out, std::span<const uint8_t> data, std::size_t from,
                  std::size_t count) {
  const auto address = static_cast<uint32_t>(from);
  const std::array<uint8_t, 5> head = {
      static_cast<uint8_t>(count + 5), static_cast<uint8_t>(address >> 24),
      static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 8),
      static_cast<uint8_t>(address)};
  unsigned sum = 0;
  out += "S3";
  for (const uint8_t byte : head) {
    AppendHex(out, byte);
    sum += byte;
  }
  for (std::size_t i = from; i < from + count; ++i) {
    const uint8_t byte = i < data.size() ? data[i] : 0xFF;
    AppendHex(out, byte);
    sum += byte;
  }
  AppendHex(out, static_cast<uint8_t>(0xFF - (sum & 0xFF)));
  out += kLineEnd;
}

constexpr std::size_t kS3AddressBytes = 4;

}  // namespace

std::string SrecordText(std::span<const uint8_t> data, std::size_t length) {
  std::string out;
  // A full record takes 80 characters with its line end: 16 besides the 64 data digits. The 3
  // extra lines are the header, the remainder and the end record.
  out.reserve((length / kRecordBytes + 3) * (2 * kRecordBytes + 16));
  out += kHeaderRecord;
  out += kLineEnd;
  const std::size_t full = length / kRecordBytes;
  for (std::size_t block = 0; block < full; ++block)
    AppendRecord(out, data, block * kRecordBytes, kRecordBytes);
  // Written even when nothing remains: a 64-byte frame ends with S30500000040BA, and an empty
  // frame still holds one S3 record, which the reader needs to set data_records.
  AppendRecord(out, data, full * kRecordBytes, length % kRecordBytes);
  out += kEndRecord;
  out += kLineEnd;
  return out;
}

bool SaveSrecordFile(const std::filesystem::path& file, std::span<const uint8_t> data,
                     std::size_t length) {
  return platform::write_whole_file(file.string(), SrecordText(data, length));
}

// The cap keeps a text without line ends from growing `line_` without bound; a limit of 2032 gives
// 2 * (6 + 2032 + 2) = 4080 characters.
SrecordReader::SrecordReader(std::size_t limit)
    : limit_(limit), line_cap_(2 * (kDataPairsFrom + limit + 2)) {}

// Reaching the limit exactly does not set `more`; only a byte beyond it does.
void SrecordReader::Append(uint8_t byte) {
  if (data_.bytes.size() < limit_)
    data_.bytes.push_back(byte);
  else
    data_.more = true;
}

std::optional<SrecordFault::Kind> SrecordReader::CheckRecord(std::string_view line,
                                                             std::vector<uint8_t>& pairs) const {
  using Kind = SrecordFault::Kind;
  if (line.size() < 2 || line[0] != 'S' || line[1] < '0' || line[1] > '9') return Kind::NotARecord;
  const std::string_view digits = line.substr(2);
  if (digits.size() % 2) return Kind::Digits;
  pairs.clear();
  for (std::size_t at = 0; at < digits.size(); at += 2) {
    const int high = hexdigit::StrictValue(digits[at]);
    const int low = hexdigit::StrictValue(digits[at + 1]);
    if (high < 0 || low < 0) return Kind::Digits;
    pairs.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  // The count covers the address, the data and the checksum.
  const bool s3 = line[1] == '3';
  // The least S3 count, 5, guarantees that the address pairs read below exist and that EndLine's
  // subtraction cannot go below zero.
  if (pairs.empty() || pairs[0] + 1u != pairs.size() || (s3 && pairs[0] < kS3AddressBytes + 1))
    return Kind::Count;
  unsigned sum = 0;
  for (const uint8_t pair : pairs) sum += pair;
  // The sum includes the checksum pair, so a sound record ends in FF: 05 + 20 + DA = FF.
  if ((sum & 0xFF) != 0xFF) return Kind::Checksum;
  if (s3) {
    const std::size_t address = std::size_t{pairs[1]} << 24 | std::size_t{pairs[2]} << 16 |
                                std::size_t{pairs[3]} << 8 | pairs[4];
    // The first S3 record must start at 0; gaps, overlaps and reordered records all fail here.
    if (address != next_address_) return Kind::Address;
  }
  return std::nullopt;
}

void SrecordReader::EndLine() {
  ++line_number_;
  std::string_view line = line_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<uint8_t> pairs;
  if (!line.empty() && !Full()) {
    if (const std::optional<SrecordFault::Kind> kind = CheckRecord(line, pairs)) {
      data_.fault = SrecordFault{*kind, line_number_, std::string(line)};
    } else if (line[1] == '3') {
      data_.data_records = true;
      const std::size_t first = 1 + kS3AddressBytes;
      // Stops before the last pair, the checksum.
      for (std::size_t pair = first; pair + 1 < pairs.size() && !data_.more; ++pair)
        Append(pairs[pair]);
      next_address_ += pairs.size() - first - 1;
    }
  }
  line_.clear();
}

void SrecordReader::Feed(std::string_view text) {
  for (const char c : text) {
    if (c == '\n') {
      EndLine();
    } else if (line_.size() < line_cap_) {
      line_ += c;
    }
  }
}

SrecordData SrecordReader::Finish() {
  if (!line_.empty()) EndLine();
  return std::move(data_);
}

SrecordData ReadSrecordText(std::string_view text, std::size_t limit) {
  SrecordReader reader(limit);
  reader.Feed(text);
  return reader.Finish();
}

std::optional<SrecordData> LoadSrecordFile(const std::filesystem::path& file, std::size_t limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(
      platform::open_file_to_read(file.string()), std::fclose);
  if (!in) return std::nullopt;
  SrecordReader reader(limit);
  std::array<char, 4096> chunk{};
  std::size_t got = 0;
  // Full is tested between chunks, so a long file is not read to its end once the outcome is
  // settled.
  while (!reader.Full() && (got = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0)
    reader.Feed(std::string_view(chunk.data(), got));
  return reader.Finish();
}

}  // namespace pkteditor
