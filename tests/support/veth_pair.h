#pragma once
// A veth pair for tests that talk to the tester simulator over a real link: the host end stays
// in this network namespace under the adapter's alias, the simulator's end lives in a network
// namespace of its own. Names carry the process id, so parallel test processes never meet, and
// pairs left by processes that died are removed before a new one is made.

#include <optional>
#include <string>

namespace testsupport {

// Why veth tests cannot run here (not root), or nothing when they can.
std::optional<std::string> veth_unavailable();

class VethPair {
 public:
  static constexpr const char* kAdapterAlias = "Korvex Ethernet Adapter";
  static constexpr int kMtu = 2100;  // room for 2033-byte frames and more

  // Throws std::runtime_error with the failing command's output.
  VethPair();
  ~VethPair();
  VethPair(const VethPair&) = delete;
  VethPair& operator=(const VethPair&) = delete;

  const std::string& host_end() const { return host_; }
  const std::string& sim_end() const { return sim_; }
  const std::string& netns() const { return netns_; }

 private:
  void remove();
  std::string host_, sim_, netns_;
};

// Removes the pairs and namespaces of test processes that no longer run.
void remove_stale_veth_pairs();

}  // namespace testsupport
