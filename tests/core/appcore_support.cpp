/*
 * Builds byte-exact device reports and plain frames for the core's tests and passes them to the
 * receive callback, with helpers to reset state, read back files and run outside programs. Report
 * builders size a zeroed buffer, then write big-endian fields at fixed offsets, so bytes they
 * don't set stay zero. Feed calls the callback directly on the caller's thread; signals queued by
 * it wait for DeliverQueuedEvents, which needs EnsureQtApp first.
 */
#include "tests/core/appcore_support.h"

#include "core/capture_store.h"
#include "core/frame_intake.h"
#include "core/port_counters.h"
#include "core/program_state.h"

#include <QCoreApplication>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace appcoretest {

void EnsureQtApp() {
  static const bool pinned = [] {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
  }();
  (void)pinned;
  // QCoreApplication keeps references to argc and argv, so they must live as long as the
  // application does.
  static int argc = 1;
  static char name[] = "appcore_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                              : new QCoreApplication(argc, argv);
  (void)app;
}

void DeliverQueuedEvents() { QCoreApplication::sendPostedEvents(); }

// Splits at CR LF only. An unterminated tail is marked so that comparisons fail: "a\r\nb" gives
// "a" and "b<no CR LF>". An empty file gives no lines.
std::vector<std::string> ReadCrLfLines(const std::filesystem::path& path) {
  const std::string text = ReadFile(path);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

namespace {
// Writes the low bytes of v, highest first: 0xFFAC in 2 bytes becomes FF, AC. The buffer must
// already reach at + bytes.
void PutBE(Bytes& b, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * (bytes - 1 - i)));
}
}  // namespace

// length must be at least 16, since the code fills bytes 14 and 15.
Bytes DeviceHeader(uint16_t code, size_t length) {
  Bytes b(length, 0);
  for (int i = 0; i < 6; ++i) b[6 + i] = 0x11;
  PutBE(b, 12, 0xFFAC, 2);
  PutBE(b, 14, code, 2);
  return b;
}

// The frame starts at byte 28, so a 60-byte frame makes an 88-byte report.
Bytes CapturedFrameReport(int port, uint16_t status, uint32_t stamp, const Bytes& frame) {
  Bytes b = DeviceHeader(port == 1 ? 0x0000 : 0x0100, 28 + frame.size());
  PutBE(b, 16, status, 2);
  PutBE(b, 20, frame.size(), 4);
  PutBE(b, 24, stamp, 4);
  std::copy(frame.begin(), frame.end(), b.begin() + 28);
  return b;
}

Bytes CounterReport(int port, const uint64_t (&counters)[46], uint32_t deviceTime) {
  Bytes b = DeviceHeader(port == 1 ? 0x2010 : 0x2110, 1164);
  // The last counter ends at 16 + 8 * 46 = 384; the gap up to the time at 1160 stays zero.
  for (size_t n = 0; n < 46; ++n) PutBE(b, 16 + 8 * n, counters[n], 8);
  PutBE(b, 1160, deviceTime, 4);
  return b;
}

Bytes LinkStatusReport(int port, uint16_t code) {
  Bytes b(18, 0);
  PutBE(b, 12, 0xFFAC, 2);
  PutBE(b, 14, port == 1 ? 0x0400 : 0x0410, 2);
  PutBE(b, 16, code, 2);
  return b;
}

Bytes PatternFrame(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i);
  return b;
}

Bytes Ipv4Frame(const uint8_t (&dst)[6], const uint8_t (&src)[6], const uint8_t (&ipSrc)[4],
                const uint8_t (&ipDst)[4]) {
  Bytes b(60, 0);
  std::copy(dst, dst + 6, b.begin());
  std::copy(src, src + 6, b.begin() + 6);
  b[12] = 0x08;
  b[13] = 0x00;
  b[14] = 0x45;
  std::copy(ipSrc, ipSrc + 4, b.begin() + 26);
  std::copy(ipDst, ipDst + 4, b.begin() + 30);
  return b;
}

void Feed(const Bytes& frame, int32_t seconds, int32_t microseconds) {
  DeviceFrameCallback(frame.data(), static_cast<int32_t>(frame.size()), seconds, microseconds);
}

void ResetCore(const std::string& workspace) {
  ResetProgramState();
  WorkSpaceDir.set(workspace);
}

}  // namespace appcoretest

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace appcoretest {

std::string RunProgram(const std::vector<std::string>& argv, int* status) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // These pointers borrow argv's strings, which outlive the spawn; argv must hold at least the
  // program name.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must close before the read loop, or read would never see end of file.
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int wstatus = 0;
  // A failed spawn leaves no child to wait for; it reports -1, as does a child ended by a signal.
  if (rc == 0) waitpid(pid, &wstatus, 0);
  *status = rc != 0 ? -1 : (WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1);
  return out;
}

}  // namespace appcoretest
