/*
 * Opens files through one gate, open_regular, which opens first and then checks the descriptor, so
 * that readers, the log and the bounded read refuse folders, pipes and devices alike. Errors
 * travel in errno, which is why it is saved across close. Writing a whole file goes through
 * replace_file instead, and FileReadStream wraps the stdio stream in a streambuf of its own.
 */
#include "platform/file_open.h"

#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {
namespace {

// A regular file opened with flags, or -1 (errno set). O_NONBLOCK: opening a pipe must not wait
// for its other end (nor a serial line for its carrier); it is taken off again once the file is
// known to be a regular one.
int open_regular(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  // Looks at the opened descriptor, not the path, which could name another file by now.
  int error = ::fstat(fd, &st) != 0 ? errno : 0;
  if (!error && !S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (!error && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// open_regular's descriptor as a stream, or nullptr (errno set).
std::FILE* open_stream(const std::string& path, int flags) {
  const int fd = open_regular(path, flags);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

std::FILE* open_file_to_read(const std::string& path) { return open_stream(path, O_RDONLY); }

int open_log_to_append(const std::string& path) {
  return open_regular(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW);
}

BoundedRead read_bounded_file(const std::string& path, std::size_t limit, Links links,
                              std::string& bytes) {
  bytes.clear();
  const int fd = open_regular(path, links == Links::Refuse ? O_RDONLY | O_NOFOLLOW : O_RDONLY);
  if (fd < 0) return {BoundedRead::Status::NotOpened, errno};
  BoundedRead result;
  std::array<char, 64 * 1024> chunk;
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = {BoundedRead::Status::ReadFailed, errno};
      break;
    }
    if (got == 0) break;
    // Tested before appending, so bytes never outgrows limit; with a limit of 100000, reads of
    // 65536 and 34464 fit and one byte more is TooLarge.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      result = {BoundedRead::Status::TooLarge, 0};
      break;
    }
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  // No caller sees part of a file.
  if (result.status != BoundedRead::Status::Read) bytes.clear();
  return result;
}

bool write_whole_file(const std::string& path, std::string_view bytes) {
  return replace_file(path, bytes);
}

// Owns the stdio file and closes it; a null file reads as the end at once.
class FileReadStream::Buffer : public std::streambuf {
 public:
  explicit Buffer(std::FILE* file) : file_(file) {}
  ~Buffer() override {
    if (file_) std::fclose(file_);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  bool is_open() const { return file_ != nullptr; }

 protected:
  // Runs only when the get area is used up, so the chunk can be overwritten whole.
  int_type underflow() override {
    if (!file_) return traits_type::eof();
    const std::size_t got = std::fread(chunk_.data(), 1, chunk_.size(), file_);
    if (got == 0) return traits_type::eof();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + got);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::FILE* file_;
  std::array<char, 64 * 1024> chunk_{};
};

FileReadStream::FileReadStream(const std::string& path)
    : std::istream(nullptr), buffer_(std::make_unique<Buffer>(open_file_to_read(path))) {
  // The base is built before buffer_, so the buffer is set here; rdbuf clears the error state, so
  // failbit must come after.
  rdbuf(buffer_.get());
  if (!buffer_->is_open()) setstate(std::ios::failbit);
}

// Defined here, where Buffer is a complete type for unique_ptr.
FileReadStream::~FileReadStream() = default;

}  // namespace platform
