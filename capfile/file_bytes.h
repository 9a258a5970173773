#pragma once
// Whole-file input and output: a capture file is read with one read into one buffer and
// written from one buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace encio {

// The bytes of one file read whole. They stay valid while the view lives and until the next
// read through the same reader.
class FileView {
 public:
  FileView(std::span<const uint8_t> bytes, std::unique_ptr<uint8_t[]> owned)
      : owned_(std::move(owned)), bytes_(bytes) {}
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  std::unique_ptr<uint8_t[]> owned_;  // set for files too large to keep a buffer for
  std::span<const uint8_t> bytes_;
};

// Reads whole files into a buffer it keeps for the next file, so paging through capture files
// does not fault in fresh memory for every one; files above kKeptLimit get a buffer of their
// own that goes with their view.
class FileReader {
 public:
  static constexpr size_t kKeptLimit = size_t{32} << 20;
  // The contents of a regular file; nullopt when it is missing, not a regular file or unreadable.
  std::optional<FileView> read(const std::string& path);

 private:
  std::unique_ptr<uint8_t[]> kept_;
  size_t kept_capacity_ = 0;
};

// The library's reader: calls into the library do not overlap.
FileReader& file_reader();

// Creates or replaces the regular file at path with bytes whole (a file beside it renamed into
// place); false when it cannot be, or a link, pipe, device or folder stands at path.
bool write_file_bytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace encio
