#include "platform/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {
namespace {

// Why a file of this kind is not taken; 0 when it is.
using Refusal = int (*)(const struct stat&);

int refused_unless_regular(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

int refused_unless_writable_kind(const struct stat& st) {
  return S_ISCHR(st.st_mode) ? 0 : refused_unless_regular(st);
}

// O_NONBLOCK: opening a pipe must not wait for its other end (nor a serial line for its
// carrier); it is taken off again before the file is used.
std::FILE* open_checked(const std::string& path, int flags, const char* mode, Refusal refusal) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  int error = ::fstat(fd, &st) != 0 ? errno : refusal(st);
  // Emptied only once it is known to be a regular file.
  if (!error && (flags & O_WRONLY) && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)
    error = errno;
  if (!error && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  std::FILE* file = error ? nullptr : ::fdopen(fd, mode);
  if (!file) {
    if (!error) error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

std::FILE* open_file_to_read(const std::string& path) {
  return open_checked(path, O_RDONLY, "rb", refused_unless_regular);
}

std::FILE* create_file_to_write(const std::string& path) {
  return open_checked(path, O_WRONLY | O_CREAT, "wb", refused_unless_writable_kind);
}

bool write_whole_file(const std::string& path, std::string_view bytes) {
  std::FILE* file = create_file_to_write(path);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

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
  rdbuf(buffer_.get());
  if (!buffer_->is_open()) setstate(std::ios::failbit);
}

FileReadStream::~FileReadStream() = default;

}  // namespace platform
