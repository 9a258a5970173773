/*
 * Feeds script lines to the control interpreter and logs each reply; a sleep schedules run again
 * and returns, and next_ remembers where to go on. The script and the objects passed to run must
 * therefore outlive a pending sleep.
 */
#include "sim/script.h"

#include <charconv>
#include <fstream>

namespace sim {

bool read_script(const std::string& path, std::vector<std::string>* lines) {
  std::ifstream file(path);
  if (!file) return false;
  for (std::string line; std::getline(file, line);) lines->push_back(line);
  return !file.bad();
}

void Script::run(Tester& tester, Scheduler& scheduler, FrameLog& log, bool* quit) {
  while (next_ < lines_.size()) {
    const std::string& line = lines_[next_++];
    if (line.starts_with("sleep ")) {
      uint32_t ms = 0;
      const char* begin = line.data() + 6;
      const auto [end, ec] = std::from_chars(begin, line.data() + line.size(), ms);
      // A sleep with a malformed number, such as "sleep 5x", falls through and is run as a control
      // command.
      if (ec == std::errc() && end == line.data() + line.size()) {
        scheduler.after_ms(
            ms, [this, &tester, &scheduler, &log, quit] { run(tester, scheduler, log, quit); });
        return;
      }
    }
    const ControlResult result = run_control(tester, line);
    log.note(scheduler.now_us(), "script: " + line + " -> " + result.reply);
    if (result.quit) {
      *quit = true;
      return;
    }
  }
}

}  // namespace sim
