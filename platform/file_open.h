#pragma once
// Paths named by users or found in folders may hold pipes, devices, folders or links: opening a
// pipe waits for its other end, reading a device may never end, and writing through a link
// changes a file elsewhere. These functions never wait in the open and fail at once (errno
// set) for what they do not take; a reader follows symbolic links, a writer never does.
#include "platform/export.h"

#include <cstddef>
#include <cstdio>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace platform {

// A regular file opened for reading, or nullptr.
KORVEX_EXPORT std::FILE* open_file_to_read(const std::string& path);
// A whole regular file read into memory, bounded. `Links::Refuse` is for a file the program keeps
// in its own folders, which is never reached through a link: a link at the path fails with
// ELOOP, a pipe or device with EINVAL, a folder with EISDIR. `Links::Follow` for one the user
// named.
enum class Links { Follow, Refuse };
struct BoundedRead {
  enum class Status {
    Read,        // bytes hold the file
    NotOpened,   // missing, or not a regular file (error: the errno of the open)
    TooLarge,    // more than the limit's bytes; bytes are empty
    ReadFailed,  // error: the errno of the read; bytes are empty
  };
  Status status = Status::Read;
  int error = 0;
};
KORVEX_EXPORT BoundedRead read_bounded_file(const std::string& path, std::size_t limit, Links links,
                                            std::string& bytes);
// Replaces the regular file at path, or makes it, with bytes whole (platform::replace_file); a
// link, pipe, device or folder at the path is left as it is and false returned.
KORVEX_EXPORT bool write_whole_file(const std::string& path, std::string_view bytes);
// A log the program appends to: a regular file, made when missing, opened for reading and
// appending; a link at the path fails with ELOOP, a pipe or device with EINVAL, a folder with
// EISDIR. A descriptor (close-on-exec), or -1.
KORVEX_EXPORT int open_log_to_append(const std::string& path);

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
