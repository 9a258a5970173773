#pragma once
// The capture capability of a program granted it (setcap cap_net_raw+ep): permitted for the
// whole run, effective only while the library opens the adapter, so nothing else the process
// does (its toolkit, its plugins, its file dialogs) runs with raw network access. A process of
// root keeps what it has.

namespace device {

// Raises CAP_NET_RAW into the effective set of the calling thread for its lifetime, when it is
// permitted; the effective set is empty again afterwards.
class RawAccess {
 public:
  RawAccess();
  ~RawAccess();
  RawAccess(const RawAccess&) = delete;
  RawAccess& operator=(const RawAccess&) = delete;
};

// Empties the effective capability set of the calling thread (the permitted set stays). Done
// once as the library is loaded, before the program's own code runs.
void LowerRawAccess();

}  // namespace device
