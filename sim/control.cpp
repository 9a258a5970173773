/*
 * Runs one line of text as a command on a Tester and returns a reply that starts with ok or err.
 * run_control splits the line into words, wraps them in Args and picks a branch or helper by the
 * first word; the arguments are checked before the tester is changed. Numbers come back from Args
 * as optionals that are empty for a missing, malformed or too large word, so one test covers all
 * three cases. Nothing is kept here between lines: lasting effects live in the Tester. The words
 * are views into the caller's line, which must stay alive during the call.
 */
#include "sim/control.h"

#include <charconv>
#include <optional>
#include <vector>

namespace sim {

// This text is not parsed, so its limits are repeated by hand: the 100000 here and kMaxBatch must
// change together. sleep has no branch in run_control, which answers it as an unknown command.
const char* const kControlHelp =
    "Control commands (socket or script, one a line; replies start with ok or err):\n"
    "  ping | quit | stats | state | error | reset-stats\n"
    "  count CODE                       frames of CODE received\n"
    "  last CODE                        hex of the last frame of CODE received\n"
    "  link PORT [BMCR BMSR ANAR ANLPAR]  link-change event now (values become the registers)\n"
    "  txdone PORT                      transmission-done event now\n"
    "  capture PORT COUNT LEN [split] [force] [status=WORD]\n"
    "                                   queue up to 100000 captured-frame reports of LEN bytes;\n"
    "                                   they leave in PG mode while the port captures (force: always),\n"
    "                                   the first only after the capture start's acknowledgement\n"
    "  broken PORT KIND LEN [force]     a split report gone wrong; KIND is one of\n"
    "                                   small-l (L under 756), big-l (L over 2200),\n"
    "                                   short-cont, long-cont (a continuation of the wrong length),\n"
    "                                   double-first (two first parts, one continuation),\n"
    "                                   no-cont (a first part whose continuation never comes)\n"
    "  short PORT counter|phy|link|board|capture|txdone LEN   a message cut to LEN bytes\n"
    "  stray CODE [LEN] [split] [on COMMAND]\n"
    "                                   a bare frame now, or when COMMAND next arrives;\n"
    "                                   split: in EtherType 0xFFAD\n"
    "  plain COUNT arp|ipv4|vlan|mix [LEN] [src=MAC]\n"
    "                                   queue up to 100000 frames of ordinary traffic (default 60\n"
    "                                   bytes, up to 9018: longer than the host's buffer if asked),\n"
    "                                   sent between the capture reports as they leave\n"
    "                                   (at most 64 MiB of frames wait at a time)\n"
    "  drop|dup|otherport COMMAND|any [N|always]   change the next N answers (default 1)\n"
    "  delay COMMAND|any MS [N|always]\n"
    "  latency MS                       every answer MS later (0: at once)\n"
    "  clear-faults\n"
    "  window N                         unacknowledged capture reports allowed (0: no limit)\n"
    "  credit-timeout MS                a report waits this long for its acknowledgement before\n"
    "                                   the next goes anyway (0: for ever)\n"
    "  clock TICKS                      set the tester clock (2,500,000 ticks a second)\n"
    "  fpga delay MS | fpga never       when the configured event follows a download\n"
    "  counter PORT INDEX|NAME VALUE    set one of the 46 counters of a port (names: Rx ... TxByte\n"
    "                                   ... LateCol, as the host's counter dump labels them)\n"
    "  sleep MS                         (script files only) pause before the next line\n"
    "Numbers are decimal or 0x-prefixed hex; PORT is 1 or 2.\n";

namespace {

// Frames one capture or plain command may queue: the queue holds every frame in memory.
constexpr uint64_t kMaxBatch = 100000;

// Carriage returns separate words like blanks and tabs, so a line ending in CR LF leaves no '\r'
// on its last word. "link  1\r" gives "link" and "1"; an empty line gives no words.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // After trailing blanks the inner loops reach the end with nothing between them; the test
    // keeps that empty word out.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// "0x1F" gives 31 and "010" gives 10, as a leading zero does not mean octal. A bare "0x" is too
// short for the prefix test and fails as decimal. Signs are refused because the value is unsigned.
std::optional<uint64_t> number(std::string_view word, uint64_t max) {
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    word.remove_prefix(2);
    base = 16;
  }
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The end check refuses a word that only begins with a number, such as "12ms"; the error code
  // covers words without digits and values beyond 64 bits.
  if (ec != std::errc() || end != word.data() + word.size() || value > max) return std::nullopt;
  return value;
}

// Holds the words of one command, with the verb at index 0. Reading past the end is allowed and
// gives an empty word or an empty optional, so the helpers can look at optional words without
// checking the size first.
class Args {
 public:
  explicit Args(std::vector<std::string_view> words) : words_(std::move(words)) {}
  size_t size() const { return words_.size(); }
  std::string_view word(size_t i) const {
    return i < words_.size() ? words_[i] : std::string_view{};
  }
  std::optional<uint64_t> num(size_t i, uint64_t max) const {
    return i < words_.size() ? number(words_[i], max) : std::nullopt;
  }
  // Users count ports from 1, the tester from 0: "1" gives 0 and "2" gives 1. 0 and 3 are both
  // refused.
  std::optional<int> port(size_t i) const {
    const auto p = num(i, 2);
    if (!p || *p == 0) return std::nullopt;
    return static_cast<int>(*p - 1);
  }
  // `from` skips the fixed arguments, so that a word in one of their places is not taken for an
  // option.
  bool has(std::string_view flag, size_t from) const {
    for (size_t i = from; i < words_.size(); ++i)
      if (words_[i] == flag) return true;
    return false;
  }

 private:
  std::vector<std::string_view> words_;
};

ControlResult ok(std::string text = {}) { return {text.empty() ? "ok" : "ok " + text}; }
ControlResult fail(std::string text) { return {"err " + text}; }

ControlResult fault(Tester& tester, FaultKind kind, const Args& a) {
  // The command stays empty for "any" and is filled in only when a code is given.
  FaultRule rule{kind, std::nullopt};
  if (a.word(1) != "any") {
    const auto code = a.num(1, 0xFFFF);
    if (!code) return fail("command code expected");
    rule.command = static_cast<uint16_t>(*code);
  }
  // Index of the optional count: 2 in general, but 3 for a delay, whose word 2 is the time. "delay
  // 0x10 500 3" gives delay_ms 500 and count 3.
  size_t next = 2;
  if (kind == FaultKind::Delay) {
    const auto ms = a.num(2, 600000);
    if (!ms) return fail("delay in ms expected");
    rule.delay_ms = static_cast<uint32_t>(*ms);
    next = 3;
  }
  if (a.word(next) == "always") {
    // -1 stands for no limit; a typed count cannot produce it, since number() takes no sign.
    // Without a count word the rule keeps its default count.
    rule.count = -1;
  } else if (a.size() > next) {
    const auto n = a.num(next, 1000000);
    if (!n || *n == 0) return fail("count expected");
    rule.count = static_cast<int>(*n);
  }
  // Added only once every value has been read, so a failed command leaves no half-filled rule
  // behind.
  tester.faults().add(rule);
  return ok();
}

ControlResult stray(Tester& tester, const Args& a) {
  const auto code = a.num(1, 0xFFFF);
  if (!code) return fail("code expected");
  size_t length = kMinFrame, next = 2;
  // Word 2 is a length unless it is one of the two keywords. "stray 0x10 split" therefore gets the
  // default length, and `next` stays at 2 to meet "split".
  if (a.size() > 2 && a.word(2) != "on" && a.word(2) != "split") {
    const auto l = a.num(2, kMaxFrame);
    if (!l) return fail("length expected");
    length = static_cast<size_t>(*l);
    next = 3;
  }
  const bool split = a.word(next) == "split";
  if (split) ++next;
  Bytes frame =
      make_frame(static_cast<uint16_t>(*code), length, split ? kSplitEtherType : kEtherType);
  // With "on" the frame is handed over as a trigger for that command's arrival instead of being
  // sent now.
  if (a.word(next) == "on") {
    const auto on = a.num(next + 1, 0xFFFF);
    if (!on) return fail("command code expected after on");
    tester.faults().add_trigger({static_cast<uint16_t>(*on), std::move(frame)});
    return ok();
  }
  // Leftover words are refused before the send, so a mistyped option such as "stray 5 60 splt"
  // puts nothing on the wire.
  if (a.size() > next) return fail("unexpected " + std::string(a.word(next)));
  tester.send(std::move(frame));
  return ok();
}

ControlResult capture(Tester& tester, const Args& a) {
  const auto port = a.port(1);
  const auto count = a.num(2, kMaxBatch);
  const auto length = a.num(3, 2032);
  // The length is dereferenced only after it is known to be there. A count of 0 passes this test,
  // a length of 0 does not.
  if (!port || !count || !length || *length < 1) return fail("capture PORT COUNT LEN");
  uint16_t status = 0;
  // This pass checks every option and picks up the status; split and force are looked up later
  // with has(). The options may thus come in any order, and the last of several status= words
  // wins.
  for (size_t i = 4; i < a.size(); ++i) {
    const std::string_view w = a.word(i);
    if (w.starts_with("status=")) {
      const auto s = number(w.substr(7), 0xFFFF);
      if (!s) return fail("bad status");
      status = static_cast<uint16_t>(*s);
    } else if (w != "split" && w != "force") {
      return fail("unknown option " + std::string(w));
    }
  }
  if (!tester.queue_capture(*port, static_cast<uint32_t>(*count), static_cast<size_t>(*length),
                            a.has("split", 4), a.has("force", 4), status))
    return fail("no room for that many frames");
  return ok();
}

ControlResult plain(Tester& tester, const Args& a) {
  const auto count = a.num(1, kMaxBatch);
  const auto kind = plain_kind(a.word(2));
  if (!count || !kind) return fail("plain COUNT arp|ipv4|vlan|mix [LEN] [src=MAC]");
  size_t length = kMinFrame;
  Mac source = kDefaultPlainSource;
  // A length counts only as word 3, directly after the kind, and must lie between kMinFrame and
  // kMaxPlainFrame. "plain 5 arp 100 src=..." is read in full, while a 100 after the src= word is
  // refused as unexpected.
  for (size_t i = 3; i < a.size(); ++i) {
    const std::string_view w = a.word(i);
    if (w.starts_with("src=")) {
      const auto mac = parse_mac(w.substr(4));
      if (!mac) return fail("bad source MAC " + std::string(w.substr(4)));
      source = *mac;
    } else if (const auto l = number(w, kMaxPlainFrame); l && i == 3 && *l >= kMinFrame) {
      length = static_cast<size_t>(*l);
    } else {
      return fail("unexpected " + std::string(w));
    }
  }
  if (!tester.queue_plain(static_cast<uint32_t>(*count), *kind, length, source))
    return fail("no room for that many frames");
  return ok();
}

// A setting in milliseconds of one word.
ControlResult milliseconds(const Args& a, const char* usage, void (Tester::*set)(uint32_t),
                           Tester& tester) {
  // Zero is accepted, and the upper limit of 600000 is ten minutes. Both callers pass their setter
  // as a member pointer and their usage line as the error text.
  const auto ms = a.num(1, 600000);
  if (!ms || a.size() != 2) return fail(usage);
  (tester.*set)(static_cast<uint32_t>(*ms));
  return ok();
}

ControlResult link(Tester& tester, const Args& a) {
  const auto port = a.port(1);
  if (!port) return fail("port expected");
  // With the port alone the event is sent without register values. Otherwise all four are needed:
  // "link 1 0x1140" fails at the second one.
  if (a.size() == 2) {
    tester.link_event(*port, std::nullopt);
    return ok();
  }
  std::array<uint16_t, 4> regs{};
  for (size_t i = 0; i < 4; ++i) {
    const auto v = a.num(2 + i, 0xFFFF);
    if (!v) return fail("link PORT BMCR BMSR ANAR ANLPAR");
    regs[i] = static_cast<uint16_t>(*v);
  }
  // Reached only when all four values are valid, so a bad one never sends an event with some
  // registers left at zero.
  tester.link_event(*port, regs);
  return ok();
}

// Serves both count and last, told apart by word 0. A code never received still gives a number for
// count, while last answers "err none" when there is no frame to show.
ControlResult query(Tester& tester, const Args& a) {
  const auto code = a.num(1, 0xFFFF);
  if (!code) return fail("code expected");
  if (a.word(0) == "count")
    return ok(std::to_string(tester.received(static_cast<uint16_t>(*code))));
  const Bytes* frame = tester.last(static_cast<uint16_t>(*code));
  return frame ? ok(to_hex(*frame)) : fail("none");
}

}  // namespace

// A blank line has an empty verb, matches no command and reaches the test near the end. Most
// branches ignore surplus words; the helpers that refuse them do so themselves.
ControlResult run_control(Tester& tester, std::string_view line) {
  const Args a(split_words(line));
  const std::string_view verb = a.word(0);
  if (verb == "ping") return ok();
  // The one reply whose second field is set to true.
  if (verb == "quit") return {"ok", true};
  if (verb == "stats") return ok(tester.stats());
  if (verb == "state") return ok(tester.state());
  if (verb == "error") return ok(tester.last_error());
  if (verb == "reset-stats") {
    tester.reset_stats();
    return ok();
  }
  if (verb == "count" || verb == "last") return query(tester, a);
  if (verb == "link") return link(tester, a);
  if (verb == "txdone") {
    const auto port = a.port(1);
    if (!port) return fail("port expected");
    tester.tx_done(*port);
    return ok();
  }
  if (verb == "capture") return capture(tester, a);
  if (verb == "broken") {
    const auto port = a.port(1);
    const auto length = a.num(3, 4095);
    // The order of the tests matters: port and length are dereferenced only once both are known to
    // be there. The kind is passed on unchecked, and a refusal by queue_broken gives the same
    // usage reply as a bad number.
    if (!port || !length ||
        !tester.queue_broken(*port, std::string(a.word(2)), *length, a.has("force", 4)))
      return fail("broken PORT KIND LEN [force]");
    return ok();
  }
  if (verb == "short") {
    const auto port = a.port(1);
    const auto length = a.num(3, kMaxFrame);
    // As with broken, the kind goes to the tester as typed, and its refusal ends in the usage
    // reply.
    if (!port || !length || !tester.send_short(*port, std::string(a.word(2)), *length))
      return fail("short PORT KIND LEN");
    return ok();
  }
  if (verb == "stray") return stray(tester, a);
  if (verb == "plain") return plain(tester, a);
  if (verb == "latency") return milliseconds(a, "latency MS", &Tester::set_latency, tester);
  if (verb == "credit-timeout")
    return milliseconds(a, "credit-timeout MS", &Tester::set_credit_timeout, tester);
  if (verb == "drop") return fault(tester, FaultKind::Drop, a);
  if (verb == "delay") return fault(tester, FaultKind::Delay, a);
  if (verb == "dup") return fault(tester, FaultKind::Duplicate, a);
  if (verb == "otherport") return fault(tester, FaultKind::OtherPort, a);
  if (verb == "clear-faults") {
    tester.faults().clear();
    return ok();
  }
  if (verb == "window") {
    // 0 is a valid value here and means no limit, as CaptureQueue::take_ready treats it.
    const auto n = a.num(1, 1000000);
    if (!n) return fail("window N");
    tester.set_window(static_cast<uint32_t>(*n));
    return ok();
  }
  if (verb == "clock") {
    const auto ticks = a.num(1, 0xFFFFFFFF);
    if (!ticks) return fail("clock TICKS");
    tester.set_clock(static_cast<uint32_t>(*ticks));
    return ok();
  }
  if (verb == "fpga") {
    if (a.word(1) == "never") {
      tester.set_fpga(std::nullopt);
      return ok();
    }
    // Read before word 1 is known to be "delay", which is harmless: the value is used only when
    // both checks pass.
    const auto ms = a.num(2, 600000);
    if (a.word(1) != "delay" || !ms) return fail("fpga delay MS | fpga never");
    tester.set_fpga(static_cast<uint32_t>(*ms));
    return ok();
  }
  if (verb == "counter") {
    const auto port = a.port(1);
    // A counter by its number in the report or by its name.
    const size_t named = counter_index(a.word(2));
    // The name is tried first; a result of kCounterCount or more means it matched none, and the
    // word is then read as a number. With 46 counters, 45 is the last index taken and 46 is
    // refused.
    const auto index =
        named < kCounterCount ? std::optional<uint64_t>(named) : a.num(2, kCounterCount - 1);
    const auto value = a.num(3, UINT64_MAX);
    if (!port || !index || !value) return fail("counter PORT INDEX|NAME VALUE");
    tester.set_counter(*port, static_cast<size_t>(*index), *value);
    return ok();
  }
  // Blank lines and lines whose first word starts with '#' succeed without doing anything, so
  // script files can hold spacing and remarks. A '#' later in a line has no such meaning.
  if (verb.empty() || verb.starts_with('#')) return ok();
  return fail("unknown command " + std::string(verb));
}

}  // namespace sim
