#pragma once
// Runs korvex-sim on the simulator's end of a veth pair, inside its network namespace, and
// talks to it over its control socket. The simulator ends with this object, or with the test
// process if that dies first.

#include "tests/support/veth_pair.h"

#include <string>
#include <vector>

namespace testsupport {

// One frame line of the simulator's log.
struct LoggedFrame {
  double seconds = 0;
  bool sent = false;  // by the simulator
  uint16_t ethertype = 0;
  uint16_t code = 0;
  std::vector<uint8_t> bytes;
};

class SimProcess {
 public:
  // Starts the simulator with these extra options and waits until it answers. Throws
  // std::runtime_error with the simulator's log when it does not come up.
  explicit SimProcess(const VethPair& link, const std::vector<std::string>& options = {});
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Sends one control line and returns the reply line ("ok ..." or "err ...").
  std::string command(const std::string& line);
  // Sends a command that must succeed and returns what follows "ok"; throws otherwise.
  std::string must(const std::string& line);
  // One number from the stats line, e.g. stat("acks_a").
  long long stat(const std::string& name);

  // Every frame in the log so far, or only those of one direction and code.
  std::vector<LoggedFrame> frames();
  std::vector<LoggedFrame> received(uint16_t code);
  std::vector<LoggedFrame> sent(uint16_t code);
  std::string log_tail(size_t lines = 40);

  // A folder of this simulator's own for the files a test hands it or reads from it.
  const std::string& folder() const { return folder_; }
  std::string tx_dump_path() const { return folder_ + "/streams.txt"; }

  // Stops the simulator; its exit status (0 when it ended cleanly).
  int stop();

 private:
  void connect_control();
  std::string folder_;
  std::string control_path_;
  std::string log_path_;
  int pid_ = -1;
  int control_fd_ = -1;
  std::string pending_;
};

}  // namespace testsupport
