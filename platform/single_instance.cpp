#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The folder holding the title locks: the user's runtime folder, else a private folder in /tmp
// that must belong to this user (a folder someone else made there is not trusted).
std::string lock_folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
    return std::string(runtime);
  const std::string dir = "/tmp/korvex-" + std::to_string(::getuid());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 077) != 0)
    return {};
  return dir;
}

std::string lock_path(const std::string& title) {
  const std::string dir = lock_folder();
  if (dir.empty()) return {};
  std::string name = "korvex-title-";
  for (unsigned char c : title) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? static_cast<char>(c) : '_';
  }
  return dir + "/" + name + ".lock";
}

int open_lock(const std::string& title) {
  const std::string path = lock_path(title);
  if (path.empty()) return -1;
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::string& title) {
  release();
  const int fd = open_lock(title);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool InstanceLock::held_elsewhere(const std::string& title) {
  const int fd = open_lock(title);
  if (fd < 0) return false;
  // flock locks belong to the open file description, so a second open in this process also
  // sees the lock this process holds.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace platform
