#include "platform/secure_mode.h"

#include "platform/ui_text.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {

bool secure_mode() { return ::getauxval(AT_SECURE) != 0; }

std::string program_file_dir() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string file(path, static_cast<size_t>(n));
  const size_t slash = file.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : file.substr(0, slash);
}

namespace {

bool root_only(const struct stat& st) {
  return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether only root can rename or replace what a folder holds, and so for each folder above it;
// a shared folder with the sticky bit (like /tmp) keeps others from renaming root's entries.
bool folders_root_only(const std::string& folder) {
  char resolved[PATH_MAX];
  if (!::realpath(folder.c_str(), resolved)) return false;
  std::string at = resolved;
  while (true) {
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0 || st.st_uid != 0) return false;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0) return false;
    if (at == "/") return true;
    const size_t slash = at.rfind('/');
    at = slash == 0 ? "/" : at.substr(0, slash);
  }
}

}  // namespace

namespace {

// Why the opened file at path is not trusted; empty when it is.
std::string untrusted_file_reason(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return KorvexText::tr("it is not a regular file");
  if (!root_only(st)) return KorvexText::tr("users other than root may change it");
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  if (!folders_root_only(folder))
    return KorvexText::tr("users other than root may change its folder");
  return {};
}

}  // namespace

std::optional<std::string> read_root_only_file(const std::string& path, size_t max_bytes,
                                               std::string* refused) {
  // Read through the descriptor that was checked, so the file cannot be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP && refused) *refused = KorvexText::tr("it is a symbolic link");
    return std::nullopt;
  }
  std::string why = untrusted_file_reason(fd, path);
  std::optional<std::string> text;
  if (why.empty()) {
    std::string bytes;
    char buffer[4096];
    ssize_t n = 0;
    while (bytes.size() <= max_bytes && (n = ::read(fd, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, static_cast<size_t>(n));
    if (n == 0 && bytes.size() <= max_bytes) text = std::move(bytes);
  }
  ::close(fd);
  if (refused) *refused = std::move(why);
  return text;
}

}  // namespace platform
