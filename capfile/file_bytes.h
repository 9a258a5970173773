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

// Reads whole files into a buffer it keeps for the next file, so paging through capture files
// does not fault in fresh memory for every one. A read replaces the previous file's bytes.
class FileReader {
 public:
  // The contents of a regular file; nullopt when it is missing, not a regular file or unreadable.
  std::optional<std::span<const uint8_t>> read(const std::string& path);

 private:
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
};

// The library's reader: calls into the library do not overlap.
FileReader& file_reader();

// Creates or replaces path with bytes; false when it cannot be created or written whole.
bool write_file_bytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace encio
