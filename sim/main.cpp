// korvex-sim: the Korvex tester played on a network interface.

#include "sim/control.h"
#include "sim/control_server.h"
#include "sim/options.h"
#include "sim/pcap_link.h"
#include "sim/script.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <poll.h>

namespace {

// A volatile sig_atomic_t is a type that a signal handler may write; the main loop tests it before
// each pass.
volatile std::sig_atomic_t stop_signal = 0;
void on_signal(int) { stop_signal = 1; }

// A steady clock, so setting the system time cannot make scheduled events jump.
uint64_t monotonic_us() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

bool load_fpga_image(const std::string& path, std::vector<sim::FpgaBlock>* blocks,
                     std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open " + path;
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const sim::Bytes image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  *blocks = sim::scan_fpga_image(image);
  return true;
}

}  // namespace

// Returns 2 for bad options or files that cannot be opened, 1 when the interface or control socket
// cannot be opened or the interface fails later, and 0 otherwise. Options, log, image and script
// are handled before the interface is opened, so a mistake found there ends the run before the
// network is touched.
int main(int argc, char** argv) {
  sim::Options options;
  std::string error;
  if (!sim::parse_options(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "korvex-sim: %s\n%s", error.c_str(), sim::kUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s\n%s", sim::kUsage, sim::kControlHelp);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", sim::version_text().c_str());
    return 0;
  }

  std::FILE* log_file = stderr;
  if (!options.log_path.empty() && options.log_path != "-") {
    log_file = std::fopen(options.log_path.c_str(), "w");
    if (!log_file) {
      std::fprintf(stderr, "korvex-sim: cannot write %s: %s\n", options.log_path.c_str(),
                   std::strerror(errno));
      return 2;
    }
  }
  std::vector<sim::FpgaBlock> reference;
  if (!options.fpga_image_path.empty() &&
      !load_fpga_image(options.fpga_image_path, &reference, &error)) {
    std::fprintf(stderr, "korvex-sim: %s\n", error.c_str());
    return 2;
  }
  std::vector<std::string> script_lines;
  if (!options.script_path.empty() && !sim::read_script(options.script_path, &script_lines)) {
    std::fprintf(stderr, "korvex-sim: cannot read %s\n", options.script_path.c_str());
    return 2;
  }

  auto link = sim::PcapLink::open(options.interface, &error);
  if (!link) {
    std::fprintf(stderr, "korvex-sim: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<sim::ControlServer> control;
  if (!options.control_path.empty()) {
    control = sim::ControlServer::listen(options.control_path, &error);
    if (!control) {
      std::fprintf(stderr, "korvex-sim: %s\n", error.c_str());
      return 1;
    }
  }

  // Signals are taken only while the loop waits, so a stop never cuts a frame in half.
  sigset_t blocked, waiting;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  sigaddset(&blocked, SIGINT);
  // waiting receives the mask in force before the block; taking the two signals out of it gives
  // the mask that ppoll installs.
  sigprocmask(SIG_BLOCK, &blocked, &waiting);
  sigdelset(&waiting, SIGTERM);
  sigdelset(&waiting, SIGINT);
  std::signal(SIGTERM, on_signal);
  std::signal(SIGINT, on_signal);

  sim::Scheduler scheduler;
  const uint64_t start_us = monotonic_us();
  sim::FrameLog log(log_file);
  sim::Tester tester(options.tester, scheduler, *link, log);
  // The test is on the path, not on the blocks: an image in which no blocks were found is still
  // handed over as the reference.
  if (!options.fpga_image_path.empty()) tester.set_fpga_reference(std::move(reference));
  log.note(0, "korvex-sim on " + options.interface);
  bool quit = false;
  sim::Script script(std::move(script_lines));
  // Runs before the loop, so a script that sets quit ends the simulator without a single wait.
  script.run(tester, scheduler, log, &quit);

  int status = 0;
  std::vector<pollfd> fds;
  while (!quit && !stop_signal) {
    // Time moves first, then what has fallen due runs, so the wait below is computed from what is
    // left.
    scheduler.advance_to(monotonic_us() - start_us);
    scheduler.run_due();
    log.flush();
    // Entry 0 is the interface; the control server's entries start at 1, which is why service gets
    // fds.data() + 1.
    fds.assign({{link->fd(), POLLIN, 0}});
    if (control) control->add_poll_fds(fds);
    timespec wait{1, 0};
    if (const auto due = scheduler.next_due_us()) {
      const uint64_t now = monotonic_us() - start_us;
      const uint64_t left = *due > now ? *due - now : 0;
      // An event already due gives a zero wait; 1,500,000 us left gives 1 s and 500,000,000 ns.
      wait = {static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
    }
    // Swaps the mask and sleeps in one step; with a separate unblock, a signal arriving just
    // before the sleep would go unnoticed until the wait ended.
    const int ready = ppoll(fds.data(), fds.size(), &wait, &waiting);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    // The wait took time, so the clock moves again before frames and commands are handled.
    scheduler.advance_to(monotonic_us() - start_us);
    if (fds[0].revents) {
      if (!link->read_waiting([&tester](sim::ByteView frame) { tester.receive(frame); })) {
        log.note(scheduler.now_us(), "the interface failed; stopping");
        status = 1;
        break;
      }
    }
    if (control) {
      control->service(fds.data() + 1, [&](const std::string& line) {
        const sim::ControlResult result = sim::run_control(tester, line);
        log.note(scheduler.now_us(), "control: " + line + " -> " + result.reply);
        quit = quit || result.quit;
        log.flush();
        return result.reply;
      });
    }
  }
  log.note(scheduler.now_us(), "korvex-sim stops");
  log.flush();
  if (log_file != stderr) std::fclose(log_file);
  return status;
}
