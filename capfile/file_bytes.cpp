/*
 * Reads a regular file whole into memory and hands writes to platform::replace_file.
 * FileReader::read opens and checks the file, picks the kept buffer or a separate one by size, and
 * returns a view that owns only the separate kind. A view on the kept buffer can therefore be
 * overwritten or left dangling by the next read.
 */
#include "capfile/file_bytes.h"

#include "platform/file_replacement.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace encio {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<FileView> FileReader::read(const std::string& path) {
  // O_NONBLOCK: a pipe given as a file must not wait for a writer; regular files ignore it.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  // The type is checked on the open descriptor, so it holds for the very file that is read.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const auto size = static_cast<size_t>(st.st_size);
  std::unique_ptr<uint8_t[]> owned;
  uint8_t* buffer = nullptr;
  if (size > kKeptLimit) {
    owned.reset(new (std::nothrow) uint8_t[size]);
    buffer = owned.get();
  } else {
    if (size > kept_capacity_ || !kept_) {
      // The old buffer goes first, so both are never held at once; capacity 0 stays true if the
      // allocation fails.
      kept_.reset();
      kept_capacity_ = 0;
      kept_.reset(new (std::nothrow) uint8_t[size == 0 ? 1 : size]);
      if (kept_) kept_capacity_ = size;
    }
    buffer = kept_.get();
  }
  if (!buffer) return std::nullopt;
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd.get(), buffer + got, size - got);
    // A signal may interrupt the call before a byte arrives; the same range is asked for again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // the file shrank meanwhile: keep what is there
    got += static_cast<size_t>(n);
  }
  return FileView(std::span<const uint8_t>(buffer, got), std::move(owned));
}

FileReader& file_reader() {
  static FileReader reader;
  return reader;
}

bool write_file_bytes(const std::string& path, std::span<const uint8_t> bytes) {
  return platform::replace_file(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace encio
