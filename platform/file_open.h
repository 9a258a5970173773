#pragma once
// Paths named by users or found in folders may hold pipes, devices or folders: opening a pipe
// waits for its other end, and reading a device may never end. These functions never wait in
// the open and fail at once (errno set) for what they do not take; symbolic links are followed.
#include "platform/export.h"

#include <cstdio>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace platform {

// A regular file opened for reading, or nullptr.
KORVEX_EXPORT std::FILE* open_file_to_read(const std::string& path);
// A regular file created or emptied for writing, or a character device such as /dev/null
// opened for writing; nullptr for a pipe, socket or folder, which are left as they are.
KORVEX_EXPORT std::FILE* create_file_to_write(const std::string& path);
// create_file_to_write and all the bytes written; false when either failed.
KORVEX_EXPORT bool write_whole_file(const std::string& path, std::string_view bytes);

// open_file_to_read as a stream; fail() is set from the start when the file was not opened.
class KORVEX_EXPORT FileReadStream : public std::istream {
 public:
  explicit FileReadStream(const std::string& path);
  ~FileReadStream() override;
  FileReadStream(const FileReadStream&) = delete;
  FileReadStream& operator=(const FileReadStream&) = delete;

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
};

}  // namespace platform
