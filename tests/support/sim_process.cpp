/*
 * Runs korvex-sim in a child process inside a network namespace and talks to it over a Unix
 * control socket. The constructor makes a private folder for the socket and logs, forks, and
 * retries the connection until a ping is answered. After that a command is one line out and one
 * line back, with bytes beyond the reply kept for the next call. Frames are read back by parsing
 * the log file, and stop() ends the child and collects its status before the folder is removed.
 */
#include "tests/support/sim_process.h"

#include "tests/support/run_tool.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef KORVEX_SIM_PATH
#error "KORVEX_SIM_PATH names the korvex-sim binary"
#endif

namespace testsupport {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

std::vector<uint8_t> from_hex(const std::string& hex) {
  // Two digits make one byte, so "ffac" gives 0xFF and 0xAC; an odd last digit is dropped.
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return bytes;
}

// The list is taken by value so that matching frames can be moved out of it; their log order is
// kept.
std::vector<LoggedFrame> only(std::vector<LoggedFrame> all, bool sent, uint16_t code) {
  std::vector<LoggedFrame> out;
  for (auto& f : all)
    if (f.sent == sent && f.code == code) out.push_back(std::move(f));
  return out;
}

}  // namespace

SimProcess::SimProcess(const VethPair& link, const std::vector<std::string>& options) {
  char folder[] = "/tmp/korvex-sim-XXXXXX";
  if (!::mkdtemp(folder)) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  folder_ = folder;
  control_path_ = folder_ + "/control";
  log_path_ = folder_ + "/frames.log";
  std::vector<std::string> args = {tool_path("ip"), "netns",       "exec",         link.netns(),
                                   KORVEX_SIM_PATH, "--interface", link.sim_end(), "--control",
                                   control_path_,   "--log",       log_path_,      "--tx-dump",
                                   tx_dump_path()};
  args.insert(args.end(), options.begin(), options.end());
  // The pointers lead into the strings of args, which must not change from here until the exec.
  // Building them before the fork leaves the child little to do.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The simulator must not outlive a test process that crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal would come; the child would then
    // already have another parent, which this comparison notices.
    if (::getppid() != parent) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  try {
    connect_control();
  } catch (...) {
    // The destructor does not run when the constructor throws, so the clean-up is done here. The
    // log is read first because it lies in the folder about to be removed.
    const std::string tail = log_tail();
    stop();
    std::filesystem::remove_all(folder_);
    throw std::runtime_error(std::string("korvex-sim did not come up; its log:\n") + tail);
  }
}

SimProcess::~SimProcess() {
  stop();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void SimProcess::connect_control() {
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, control_path_.c_str(), sizeof address.sun_path - 1);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has just been reaped, so its id is cleared to keep stop() from waiting for it or
      // signalling it.
      pid_ = -1;
      throw std::runtime_error("korvex-sim ended");
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      control_fd_ = fd;
      if (command("ping") == "ok") return;
      throw std::runtime_error("korvex-sim does not answer");
    }
    ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("korvex-sim did not open its control socket");
}

std::string SimProcess::command(const std::string& line) {
  if (control_fd_ < 0) throw std::runtime_error("korvex-sim is not running");
  const std::string text = line + "\n";
  // MSG_NOSIGNAL makes a closed connection an error to throw on instead of a SIGPIPE that would
  // end the test.
  if (::send(control_fd_, text.data(), text.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(text.size()))
    throw std::runtime_error("control socket: send failed");
  for (;;) {
    // A reply can arrive in pieces or along with later bytes, so pending_ is searched before
    // reading more and keeps what follows the newline.
    if (const size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string reply = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return reply;
    }
    char buffer[4096];
    const ssize_t n = ::recv(control_fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("control socket closed");
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

std::string SimProcess::must(const std::string& line) {
  const std::string reply = command(line);
  if (reply == "ok") return {};
  if (!reply.starts_with("ok ")) throw std::runtime_error(line + ": " + reply);
  // A reply of "ok 5" gives "5", a bare "ok" gives an empty string, and anything else has thrown.
  return reply.substr(3);
}

long long SimProcess::stat(const std::string& name) {
  std::istringstream words(must("stats"));
  for (std::string word; words >> word;)
    if (word.starts_with(name + "=")) return std::stoll(word.substr(name.size() + 1));
  throw std::runtime_error("no statistic " + name);
}

std::vector<LoggedFrame> SimProcess::frames() {
  command("ping");  // the log is flushed before each reply
  std::ifstream log(log_path_);
  std::vector<LoggedFrame> out;
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    LoggedFrame f;
    std::string direction, type, code, length, hex;
    // Lines with fewer than six fields, or whose first is not a number, are skipped. The length
    // field is read only to reach the hex after it; the byte count comes from the hex itself.
    if (!(words >> f.seconds >> direction >> type >> code >> length >> hex)) continue;
    if (direction != "tx" && direction != "rx") continue;
    f.sent = direction == "tx";
    f.ethertype = static_cast<uint16_t>(std::stoul(type, nullptr, 16));
    f.code = static_cast<uint16_t>(std::stoul(code, nullptr, 16));
    f.bytes = from_hex(hex);
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<LoggedFrame> SimProcess::received(uint16_t code) { return only(frames(), false, code); }
std::vector<LoggedFrame> SimProcess::sent(uint16_t code) { return only(frames(), true, code); }

std::string SimProcess::log_tail(size_t lines) {
  std::ifstream log(log_path_);
  std::vector<std::string> all;
  for (std::string line; std::getline(log, line);)
    all.push_back(line.size() > 200 ? line.substr(0, 200) + "..." : line);
  // With 50 lines in the log and 20 asked for, output starts at index 30; a shorter log is given
  // whole, which also keeps the unsigned subtraction from wrapping.
  std::string out;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
    out += all[i] + "\n";
  return out;
}

int SimProcess::stop() {
  // A second call, or one after the child was found ended, returns 0 and does nothing.
  if (pid_ < 0) return 0;
  if (control_fd_ >= 0) {
    try {
      command("quit");
    } catch (...) {
    }
    ::close(control_fd_);
    control_fd_ = -1;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The child gets five seconds to leave by itself, then is killed and reaped so that no zombie
  // remains.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  // Follows the shell's convention: a child killed by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status)
                           : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace testsupport
