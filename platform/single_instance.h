#pragma once
#include "platform/export.h"

#include <string>

namespace platform {

// Stands in for finding a top-level window by its title: a program that owns a title holds a
// per-user lock named after it, so another process of the same user finds it.
class KORVEX_EXPORT InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the title for this process; false when another process holds it or no lock can be made.
  bool acquire(const std::string& title);
  void release();

  // True when some process (this one included) holds the title.
  static bool held_elsewhere(const std::string& title);

 private:
  int fd_ = -1;
};

}  // namespace platform
