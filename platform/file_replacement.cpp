#include "platform/file_replacement.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<uint64_t> spare_counter{0};

// A name beside path that no other replacement of this process uses; another process, or a
// planted file or link, makes the exclusive open fail and the next name is tried.
std::string SpareName(const std::string& path, uint64_t serial) {
  const size_t slash = path.rfind('/');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld.%llu.part", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(serial));
  return path.substr(0, name) + "." + path.substr(name) + suffix;
}

}  // namespace

namespace {

// Why what stands at path is not replaced; 0 when nothing or a regular file stands there.
int replace_refusal(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISREG(st.st_mode)) return 0;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

}  // namespace

bool is_replaceable_path(const std::string& path) { return replace_refusal(path) == 0; }

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    spare_ = SpareName(path_, spare_counter.fetch_add(1));
    fd_ = ::open(spare_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    spare_.clear();
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!spare_.empty()) ::unlink(spare_.c_str());
}

bool FileReplacement::Write(iovec* iov, size_t count) {
  while (ok() && count > 0) {
    const int batch = static_cast<int>(std::min<size_t>(count, IOV_MAX));
    const ssize_t n = ::writev(fd_, iov, batch);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n == 0 ? ENOSPC : errno;
      break;
    }
    auto left = static_cast<size_t>(n);
    while (count > 0 && left >= iov->iov_len) {
      left -= iov->iov_len;
      ++iov;
      --count;
    }
    if (left > 0) {
      iov->iov_base = static_cast<char*>(iov->iov_base) + left;
      iov->iov_len -= left;
    }
  }
  return ok();
}

bool FileReplacement::Write(const void* bytes, size_t size) {
  iovec iov{const_cast<void*>(bytes), size};
  return Write(&iov, size ? 1 : 0);
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && error_ == 0) error_ = errno;
  if (error_ != 0) return false;
  // Checked right before the rename, which replaces a link itself, never its target.
  if (const int refusal = replace_refusal(path_)) {
    error_ = refusal;
    return false;
  }
  // Swapped with the old file, whose name the spare then has and which goes with it: renaming
  // over a file would make the file system write the new one out at once, and the thread
  // writing chunks would wait for the disk on every file.
  if (::renameat2(AT_FDCWD, spare_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
    return true;  // the destructor removes the old file under the spare's name
  }
  if (::rename(spare_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  spare_.clear();
  return true;
}

bool replace_file(const std::string& path, std::string_view bytes) {
  FileReplacement file(path);
  if (file.Write(bytes.data(), bytes.size()) && file.Commit()) return true;
  errno = file.error();
  return false;
}

}  // namespace platform
