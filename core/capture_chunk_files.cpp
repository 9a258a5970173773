#include "core/capture_chunk_files.h"

#include "platform/file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

// Capture file layout (little-endian): signature, version record, the record of type 7 this
// system always writes, frame records, end record.
constexpr uint8_t kSignature[17] = {'T', 'R', 'S', 'N', 'I', 'F', 'F', ' ', 'd',
                                    'a', 't', 'a', ' ', ' ', ' ', ' ', 0x1A};
constexpr size_t kFileHeaderBytes = 55;
constexpr size_t kFrameHeaderBytes = 20;
constexpr uint8_t kEndRecord[6] = {3, 0, 0, 0, 0, 0};
constexpr uint8_t kType7Data[8] = {0x00, 0xE1, 0xF5, 0x05, 0xC4, 0x93, 0x7C, 0x00};
constexpr uint64_t kMaxTicks = (uint64_t{1} << 48) - 1;

void PutLE16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutLE32(uint8_t* p, uint32_t v) {
  PutLE16(p, v);
  PutLE16(p + 2, v >> 16);
}

std::string WriteFailureText(const std::string& fileName, int err) {
  return "Cannot write " + fileName + ": " + std::strerror(err);
}

// Writes the bytes into a spare for fileName; on failure *error names the file and the reason.
// A spare that cannot be made gives createError, or the system's reason when createError is
// null.
std::unique_ptr<platform::FileReplacement> WriteSpare(const std::string& fileName,
                                                      const void* bytes, size_t size,
                                                      const char* createError, std::string* error) {
  auto file = std::make_unique<platform::FileReplacement>(fileName);
  if (!file->ok()) {
    *error = createError ? std::string(createError) : WriteFailureText(fileName, file->error());
  } else if (!file->Write(bytes, size)) {
    *error = WriteFailureText(fileName, file->error());
  }
  return file;
}

// Puts the bytes in the file's place (a spare renamed over it), so a crash or a failure leaves
// the old file whole, never a new head on an old tail.
bool WriteWholeFile(const std::string& fileName, const void* bytes, size_t size,
                    const char* createError, std::string* error) {
  std::string failure;
  const std::unique_ptr<platform::FileReplacement> file =
      WriteSpare(fileName, bytes, size, createError, &failure);
  if (failure.empty() && !file->Commit()) failure = WriteFailureText(fileName, file->error());
  if (error) *error = failure;
  return failure.empty();
}

bool HasEncName(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  const std::string_view name =
      std::string_view(fileName).substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t at = name.find(".enc");
  return at != std::string_view::npos && at + 4 == name.size();
}

void BuildFileHeader(uint8_t* h, const std::tm& start) {
  std::memset(h, 0, kFileHeaderBytes);
  std::memcpy(h, kSignature, sizeof kSignature);
  PutLE16(h + 17, 1);  // version record
  PutLE32(h + 19, 18);
  PutLE16(h + 23, 1);   // major version
  PutLE16(h + 25, 16);  // minor version
  PutLE16(h + 27, 0);   // DOS time
  const int dosDate = (start.tm_year + 1900 - 1980) * 512 + (start.tm_mon + 1) * 32 + start.tm_mday;
  PutLE16(h + 29, static_cast<uint32_t>(dosDate));
  h[31] = 4;  // record type
  h[32] = 1;  // network type
  h[33] = 1;  // format version
  h[34] = 4;  // time unit: 2 us a tick
  PutLE16(h + 41, 7);
  PutLE32(h + 43, sizeof kType7Data);
  std::memcpy(h + 47, kType7Data, sizeof kType7Data);
}

// 2-microsecond ticks since the local midnight of the capture's first day.
uint64_t TicksSinceMidnight(const std::tm& start, double timeUs) {
  const double secondsOfDay = start.tm_hour * 3600.0 + start.tm_min * 60.0 + start.tm_sec;
  const double ticks = secondsOfDay * 500000.0 + timeUs * 0.5;
  if (!(ticks > 0)) return 0;
  if (ticks >= static_cast<double>(kMaxTicks)) return kMaxTicks;
  return static_cast<uint64_t>(ticks);
}

// The frame's record header, then its bytes.
void BuildFrameRecord(uint8_t* h, const CapFrameSlot_T& slot, const std::tm& start) {
  PutLE16(h, 4);
  PutLE32(h + 2, slot.Length + 14u);
  const uint64_t ticks = TicksSinceMidnight(start, slot.TimeUs);
  for (int b = 0; b < 6; ++b) h[6 + b] = static_cast<uint8_t>(ticks >> (8 * b));
  PutLE16(h + 12, slot.Length);
  h[14] = 0;     // frame status
  h[15] = 0x18;  // buffer flags
  PutLE16(h + 16, 0);
  PutLE16(h + 18, 0);
  std::memcpy(h + kFrameHeaderBytes, slot.Data, slot.Length);
}

// Each chunk file is built whole in a buffer of the writing thread, kept from chunk to chunk,
// and goes to the disk in one write.
void BuildChunkLines(const SlotLine* lines, uint32_t count, std::string& text) {
  text.clear();
  for (uint32_t i = 0; i < count; ++i) {
    text += lines[i].view();
    text += "\r\n";
  }
}

void BuildCaptureChunkEnc(const CapFrameSlot_T* frames, uint32_t count,
                          std::vector<uint8_t>& bytes) {
  size_t size = kFileHeaderBytes + sizeof kEndRecord;
  for (uint32_t i = 0; i < count; ++i) size += kFrameHeaderBytes + frames[i].Length;
  bytes.resize(size);
  const std::tm& start = frames[0].StartTime;
  BuildFileHeader(bytes.data(), start);
  uint8_t* at = bytes.data() + kFileHeaderBytes;
  for (uint32_t i = 0; i < count; ++i) {
    BuildFrameRecord(at, frames[i], start);
    at += kFrameHeaderBytes + frames[i].Length;
  }
  std::memcpy(at, kEndRecord, sizeof kEndRecord);
}

}  // namespace

std::string ChunkFileBase(const std::string& folder, const std::string& prefix, uint32_t chunk) {
  return folder + "/" + prefix + "_" + std::to_string(chunk);
}

bool IsPlainChunkPrefix(const std::string& prefix) {
  return prefix.find('/') == std::string::npos && prefix.find("..") == std::string::npos &&
         prefix.find('\0') == std::string::npos;
}

void FormatWhole(int64_t value, SlotLine& line) {
  const auto result = std::to_chars(line.text, line.text + sizeof line.text, value);
  line.size = static_cast<uint8_t>(result.ptr - line.text);
}

void FormatDeviceDelta(uint32_t ticks, SlotLine& line) {
  // ticks x 0.4 has at most one decimal, well inside the 15 significant digits of the form.
  const uint64_t tenths = uint64_t{ticks} * 4;
  FormatWhole(static_cast<int64_t>(tenths / 10), line);
  if (const auto tenth = static_cast<char>(tenths % 10)) {
    line.text[line.size++] = '.';
    line.text[line.size++] = static_cast<char>('0' + tenth);
  }
}

ChunkFileSet::ChunkFileSet(const std::string& base, const CaptureChunk& chunk, uint32_t count,
                           bool withTyp)
    : base_(base) {
  const std::string enc = base + ".enc";
  if (!HasEncName(enc)) {
    failure_ = ChunkPathErrorText;
    return;
  }
  thread_local std::vector<uint8_t> bytes;
  BuildCaptureChunkEnc(chunk.frames, count, bytes);
  files_.push_back(WriteSpare(enc, bytes.data(), bytes.size(), ChunkPathErrorText, &failure_));
  thread_local std::string text;
  const auto addLines = [&](const char* suffix, const SlotLine* lines) {
    if (!failure_.empty()) return;
    BuildChunkLines(lines, count, text);
    files_.push_back(WriteSpare(base + suffix, text.data(), text.size(), nullptr, &failure_));
  };
  addLines(".dts", chunk.DtsText);
  if (withTyp) addLines(".typ", chunk.TypText);
}

ChunkFileSet::~ChunkFileSet() = default;

bool ChunkFileSet::Commit() {
  if (!failure_.empty()) return false;
  // What stands at the places is checked before the first file goes in, so one refused place
  // leaves none of the set behind.
  for (const char* suffix : {".enc", ".dts", ".typ"}) {
    if (!platform::is_replaceable_path(base_ + suffix)) {
      failure_ = WriteFailureText(base_ + suffix, EEXIST);
      return false;
    }
  }
  for (size_t i = 0; i < files_.size(); ++i) {
    if (!files_[i]->Commit()) {
      failure_ = WriteFailureText(base_ + (i == 0   ? ".enc"
                                           : i == 1 ? ".dts"
                                                    : ".typ"),
                                  files_[i]->error());
      return false;
    }
  }
  return true;
}

bool WriteChunkLines(const std::string& fileName, const SlotLine* lines, uint32_t count,
                     std::string* error) {
  thread_local std::string text;
  BuildChunkLines(lines, count, text);
  return WriteWholeFile(fileName, text.data(), text.size(), nullptr, error);
}

bool WriteCaptureChunkEnc(const CapFrameSlot_T* frames, uint32_t count, const std::string& fileName,
                          std::string* error) {
  if (!HasEncName(fileName)) {
    if (error) *error = ChunkPathErrorText;
    return false;
  }
  thread_local std::vector<uint8_t> bytes;
  BuildCaptureChunkEnc(frames, count, bytes);
  return WriteWholeFile(fileName, bytes.data(), bytes.size(), ChunkPathErrorText, error);
}
