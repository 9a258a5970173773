/*
 * Turns the command line into an Options value and supplies the usage and version texts.
 * parse_options looks up each option that takes a value in a table of setters; the setter converts
 * the text, stores it and says whether it is acceptable. Values go straight into the caller's
 * Options as they are read, so after a failure it keeps what was stored up to then. The first
 * error ends the parse and leaves its text in *error.
 */
#include "sim/options.h"

#include "core/software_version.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

namespace sim {

const char* const kUsage =
    "Usage: korvex-sim --interface IF [options]\n"
    "Plays the Korvex tester on a network interface: answers the host's commands (EtherType\n"
    "0xFFAC), sends link changes, counter reports, captured-frame reports and the other\n"
    "events, and takes scripted events and faults from a control socket or a script file.\n"
    "\n"
    "Options:\n"
    "  --interface IF          interface to play the tester on (required)\n"
    "  --control PATH          Unix socket for control commands\n"
    "  --script FILE           control commands run at start\n"
    "  --log FILE              frame log, one line a frame either way (default: standard error)\n"
    "                          line: SECONDS.MICROS tx|rx ETHERTYPE CODE LENGTH HEX, or SECONDS -- NOTE\n"
    "  --tx-dump FILE          file the loaded transmit streams are written to\n"
    "  --fpga-image FILE       image that downloaded FPGA blocks are compared with\n"
    "  --fpga-delay MS         configured event this long after the download end (default 1000)\n"
    "  --fpga-never            never send the configured event\n"
    "  --capture-window N      unacknowledged captured-frame reports allowed (default 1; 0: no limit)\n"
    "  --credit-timeout MS     how long a report waits for its acknowledgement before the next\n"
    "                          goes anyway (default 1000; 0: for ever)\n"
    "  --latency MS            every answer this much later (default 0)\n"
    "  --settle MS             PHY settle time before a link change is reported (default 300)\n"
    "  --counter-interval MS   time between counter reports (default 1000)\n"
    "  --clock-start TICKS     tester clock at start, 2,500,000 ticks a second (default 0)\n"
    "  --partner ABILITIES     link partner's advertised abilities (default 0x05E1)\n"
    "  --line-rate MBPS        line rate that times a transmission (default 100)\n"
    "  --help                  this text and the control commands\n"
    "  --version               the simulator's version\n";

std::string version_text() {
  return std::string("korvex-sim, the tester of the Korvex suite ") + kSoftwareVersion;
}

namespace {

// Accepts the number only when it fills the whole text and fits T, so 12ms and an overflowing
// value are refused. A leading zero does not mean octal: 010 is ten.
template <typename T>
bool to_number(const std::string& text, T* out) {
  int base = 10;
  const char* begin = text.data();
  // from_chars does not take a 0x prefix itself, so it is skipped here: 0x05E1 is read as 05E1 in
  // base 16, which is 1505. A bare 0x stays in base 10, stops at the x and is refused.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    begin += 2;
    base = 16;
  }
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), *out, base);
  return ec == std::errc() && end == text.data() + text.size() && begin != end;
}

}  // namespace

bool parse_options(const std::vector<std::string>& args, Options* o, std::string* error) {
  TesterConfig& t = o->tester;
  // The setters hold o and a reference to its tester settings; the table lives only for this call,
  // so they cannot outlast either.
  const std::map<std::string, std::function<bool(const std::string&)>> valued = {
      {"--interface",
       [o](const std::string& v) {
         o->interface = v;
         return !v.empty();
       }},
      {"--control",
       [o](const std::string& v) {
         o->control_path = v;
         return !v.empty();
       }},
      {"--script",
       [o](const std::string& v) {
         o->script_path = v;
         return !v.empty();
       }},
      {"--log",
       [o](const std::string& v) {
         o->log_path = v;
         return !v.empty();
       }},
      {"--tx-dump",
       [&t](const std::string& v) {
         t.tx_dump_path = v;
         return !v.empty();
       }},
      {"--fpga-image",
       [o](const std::string& v) {
         o->fpga_image_path = v;
         return !v.empty();
       }},
      {"--fpga-delay", [&t](const std::string& v) { return to_number(v, &t.fpga_delay_ms); }},
      {"--capture-window", [&t](const std::string& v) { return to_number(v, &t.capture_window); }},
      {"--credit-timeout",
       [&t](const std::string& v) { return to_number(v, &t.credit_timeout_ms); }},
      {"--latency", [&t](const std::string& v) { return to_number(v, &t.answer_latency_ms); }},
      {"--settle", [&t](const std::string& v) { return to_number(v, &t.settle_ms); }},
      {"--counter-interval",
       [&t](const std::string& v) {
         return to_number(v, &t.counter_interval_ms) && t.counter_interval_ms > 0;
       }},
      {"--clock-start", [&t](const std::string& v) { return to_number(v, &t.clock_start); }},
      {"--partner", [&t](const std::string& v) { return to_number(v, &t.partner_abilities); }},
      {"--line-rate",
       [&t](const std::string& v) {
         return to_number(v, &t.line_rate_mbps) && t.line_rate_mbps > 0;
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inline_value = false;
    // Splits at the first equals sign, so --log=a=b gives the value a=b.
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inline_value = true;
    }
    // Parsing goes on after a flag, so a bad option that follows --help still fails.
    if (name == "--help" || name == "-h") {
      o->help = true;
      continue;
    }
    if (name == "--version") {
      o->version = true;
      continue;
    }
    if (name == "--fpga-never") {
      t.fpga_never = true;
      continue;
    }
    const auto it = valued.find(name);
    if (it == valued.end()) {
      *error = "unknown option " + name;
      return false;
    }
    // A value given with an equals sign counts even when empty, so --log= reaches the setter and
    // is refused there instead of swallowing the next argument.
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        *error = name + " needs a value";
        return false;
      }
      // Moves the index past the value so that it is not read as an option; whatever comes next is
      // taken, even if it starts with dashes.
      value = args[++i];
    }
    if (!it->second(value)) {
      *error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  // Checked last, so the order of options does not matter and --help or --version works without an
  // interface.
  if (!o->help && !o->version && o->interface.empty()) {
    *error = "--interface is required";
    return false;
  }
  return true;
}

}  // namespace sim
