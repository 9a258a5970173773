#include "device/raw_access.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace device {
namespace {

// The raw capability calls: libc has no wrapper for them and the library needs no more.
bool GetCapabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetEffective(bool raw) {
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (!GetCapabilities(data)) return false;
  for (auto& word : data) word.effective = 0;
  if (raw)
    data[CAP_TO_INDEX(CAP_NET_RAW)].effective =
        data[CAP_TO_INDEX(CAP_NET_RAW)].permitted & CAP_TO_MASK(CAP_NET_RAW);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Root needs no file capability and keeps its powers; everyone else only borrows them.
bool Borrowing() { return ::geteuid() != 0; }

__attribute__((constructor)) void LowerAtLoad() { LowerRawAccess(); }

}  // namespace

RawAccess::RawAccess() {
  if (Borrowing()) SetEffective(true);
}

RawAccess::~RawAccess() {
  if (Borrowing()) SetEffective(false);
}

void LowerRawAccess() {
  if (Borrowing()) SetEffective(false);
}

}  // namespace device
