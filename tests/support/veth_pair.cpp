#include "tests/support/veth_pair.h"

#include "tests/support/run_tool.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {
namespace {

// Host end "kvh<pid>x<n>", simulator end "kvs<pid>x<n>", namespace "korvex-<pid>-<n>".
constexpr const char* kHostPrefix = "kvh";
constexpr const char* kNetnsPrefix = "korvex-";

void must(const std::vector<std::string>& argv) {
  const ToolResult r = run_tool(argv);
  if (r.status != 0) {
    std::string line;
    for (const auto& a : argv) line += a + " ";
    throw std::runtime_error(line + "failed: " + r.output);
  }
}

// The process id in a stale name, or nothing for a name of another kind.
std::optional<pid_t> owner(const std::string& name, const std::string& prefix, char end) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const size_t stop = name.find(end, prefix.size());
  if (stop == std::string::npos || stop == prefix.size()) return std::nullopt;
  try {
    return static_cast<pid_t>(std::stol(name.substr(prefix.size(), stop - prefix.size())));
  } catch (...) {
    return std::nullopt;
  }
}

bool gone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

void disable_ipv6_here(const std::string& interface) {
  std::ofstream("/proc/sys/net/ipv6/conf/" + interface + "/disable_ipv6") << "1\n";
}

}  // namespace

std::optional<std::string> veth_unavailable() {
  if (::geteuid() != 0)
    return std::string("needs root (CAP_NET_ADMIN) to create a veth pair and a network namespace");
  return std::nullopt;
}

void remove_stale_veth_pairs() {
  // Our own process id counts as stale only before our first pair: a leftover of a dead
  // process that had the same id.
  static std::once_flag once;
  std::error_code ec;
  std::call_once(once, [&] {
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
      const std::string name = entry.path().filename();
      if (auto pid = owner(name, kHostPrefix, 'x'); pid && gone(*pid))
        run_tool({"ip", "link", "del", name});
    }
    for (const auto& entry : std::filesystem::directory_iterator("/run/netns", ec)) {
      const std::string name = entry.path().filename();
      if (auto pid = owner(name, kNetnsPrefix, '-'); pid && gone(*pid))
        run_tool({"ip", "netns", "del", name});
    }
  });
}

VethPair::VethPair() {
  remove_stale_veth_pairs();
  static std::atomic<int> serial{0};
  const std::string id = std::to_string(::getpid());
  const std::string n = std::to_string(serial++);
  host_ = kHostPrefix + id + "x" + n;
  sim_ = "kvs" + id + "x" + n;
  netns_ = kNetnsPrefix + id + "-" + n;
  try {
    must({"ip", "netns", "add", netns_});
    must({"ip", "link", "add", host_, "type", "veth", "peer", "name", sim_, "netns", netns_});
    // IPv6 off before the ends come up, so no neighbour chatter reaches the tests.
    if (std::filesystem::exists("/proc/sys/net/ipv6")) {
      disable_ipv6_here(host_);
      must({"ip", "netns", "exec", netns_, "sysctl", "-q", "-w",
            "net.ipv6.conf." + sim_ + ".disable_ipv6=1"});
    }
    must({"ip", "link", "set", "dev", host_, "mtu", std::to_string(kMtu), "alias", kAdapterAlias,
          "up"});
    must({"ip", "-n", netns_, "link", "set", "dev", sim_, "mtu", std::to_string(kMtu), "up"});
  } catch (...) {
    remove();
    throw;
  }
}

VethPair::~VethPair() { remove(); }

void VethPair::remove() {
  // Deleting one end takes the other with it; the namespace goes last.
  if (std::filesystem::exists("/sys/class/net/" + host_)) run_tool({"ip", "link", "del", host_});
  run_tool({"ip", "netns", "del", netns_});
}

}  // namespace testsupport
