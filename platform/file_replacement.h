#pragma once
// Replacing a file (settings the program owns, station tallies, capture chunks, files the user
// saves to) so that a reader, or a crash, finds the old file or the new one whole. The new contents go to a spare made under a
// fresh name in the same folder (never through a symbolic link, never into a file that exists)
// and are renamed over the file. Anything but a regular file at the path is left alone.

#include "platform/export.h"

#include <sys/uio.h>

#include <string>
#include <string_view>

namespace platform {

class KORVEX_EXPORT FileReplacement {
 public:
  // Makes the spare for path; ok() tells whether that worked, error() why not. What stands at
  // path is checked by Commit, right before the rename.
  explicit FileReplacement(std::string path);
  // A spare that was not committed is removed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool ok() const { return fd_ >= 0 && error_ == 0; }
  int error() const { return error_; }  // an errno value, 0 while all went well

  // Appends the buffers in order (the iovecs may be changed); false once anything failed.
  bool Write(iovec* iov, size_t count);
  bool Write(const void* bytes, size_t size);
  // Puts the spare in the file's place; false (error() set) when the spare could not be
  // finished, the path holds something other than a regular file, or the rename failed.
  bool Commit();

 private:
  std::string path_;
  std::string spare_;
  int fd_ = -1;
  int error_ = 0;
};

// True when nothing, or a regular file (not a link to one), stands at path.
KORVEX_EXPORT bool is_replaceable_path(const std::string& path);

// Replaces the file at path with bytes whole through a FileReplacement; false (errno set) when
// that failed, and then what stood at path is as it was.
KORVEX_EXPORT bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace platform
