/*
 * Plays the tester's side of the protocol: it takes in host frames, changes port and system state,
 * and sends acknowledgements, replies, events and queued traffic. receive passes a command to
 * handle and its reply to answer, where the fault plan may drop, delay, repeat or misdirect it.
 * Capture reports and plain frames wait in queues that pump empties as far as the gate, the
 * acknowledgement window and the batch size allow. Timed work goes through the scheduler, whose
 * tasks capture this, so the tester must outlive them. Outgoing frames leave through send, which
 * also logs them.
 */
#include "sim/tester.h"

#include "sim/format.h"

#include <algorithm>
#include <fstream>

namespace sim {
namespace {

constexpr uint16_t kCaptureAck = 0x801F;
constexpr uint16_t kConfiguredEvent = 0x2003;
// Subtracted from the command's code: 0x8005 is acknowledged as 0x4005, and 0x8024 is answered as
// 0x6024.
constexpr uint16_t kAckOffset = 0x4000, kReplyOffset = 0x2000;
// The board's own word at bytes 16-19 of the status reply, its FPGA build and version.
constexpr uint32_t kBoardWord = 0x4B565831;
constexpr uint16_t kFpgaBuild = 7;
constexpr uint8_t kFpgaMajor = 1, kFpgaMinor = 2;
// What the PHY reply carries in the bytes the host must clear.
constexpr uint8_t kReplyJunk = 0xA5, kRegisterJunkBits = 0xE0;
// Frames sent in one go before what the host sent is read again: a burst must not keep the
// host's acknowledgements waiting until they overflow the capture buffer.
constexpr size_t kPumpBatch = 256;
// Frames waiting to leave are held in memory; more is refused.
constexpr uint64_t kMaxQueuedBytes = 64ull << 20;

std::string hex16(uint16_t value) { return format("0x%04X", value); }

// Bytes a command must have for the parameters read from it; nothing for codes not in the table.
std::optional<size_t> needed_bytes(uint16_t base) {
  // handle checks these sizes before a handler indexes into the frame, so a handler that reads
  // further needs a larger number here. For example, 0x8020 reads a register at byte 16 and a
  // value at 17-18, hence 19.
  switch (base) {
    case 0x8000:
    case 0x8001:
    case 0x8002:
    case 0x8003:
    case 0x8004:
    case 0x8008:
    case 0x800C:
    case 0x800D:
    case 0x800E:
    case 0x800F:
    case 0x8060:
    case 0x8061: return kHeaderBytes;
    case 0x8005: return 248;
    case 0x8009: return 20;
    case 0x8011: return 19;
    case 0x8015: return 24;
    case 0x8016: return 18;
    case 0x8020: return 19;
    case 0x8024: return 17;
    default: return std::nullopt;
  }
}

// Takes the full code, port bit included. A system code with the port bit set is therefore no
// system command, and handle counts it as unknown.
bool is_system(uint16_t code) {
  return code == 0x8018 || code == 0x8070 || code == 0x8071 || code == 0x8072 || code == 0x8080;
}

}  // namespace

Tester::Tester(const TesterConfig& config, Scheduler& scheduler, FrameOut& out, FrameLog& log)
    : config_(config),
      scheduler_(scheduler),
      out_(out),
      log_(log),
      ports_{Port(config.partner_abilities), Port(config.partner_abilities)} {
  clock_.set(config.clock_start, scheduler_.now_us());
  // With fpga_never no delay is set here; without a delay, the end of a download is acknowledged
  // but no configured event follows.
  if (!config.fpga_never) fpga_delay_ms_ = config.fpga_delay_ms;
}

void Tester::send(Bytes frame) {
  log_.frame(scheduler_.now_us(), true, frame);
  out_.send(frame);
}

void Tester::error(const std::string& text) {
  ++errors_;
  last_error_ = text;
  note("error: " + text);
}

void Tester::receive(ByteView frame) {
  log_.frame(scheduler_.now_us(), false, frame);
  const auto header = read_header(frame);
  if (!header) {
    note("not a tester frame");
    return;
  }
  const uint16_t code = header->code;
  // Counted and kept before any check of length or code, so received and last also cover commands
  // that are refused below.
  ++received_[code];
  last_[code].assign(frame.begin(), frame.end());
  if ((code & ~kPortBit) == kCaptureAck) {
    const int p = port_index(code);
    ports_[static_cast<size_t>(p)].capture.on_ack();
    // The timer is cancelled before pump, because watch_credit leaves a running timer alone. If
    // more reports are still waiting for acknowledgement, pump starts it afresh with the full
    // timeout.
    scheduler_.cancel(ports_[static_cast<size_t>(p)].credit_timer);
    pump();
    return;
  }
  // Frames triggered by this command go out ahead of its own answer.
  for (Bytes& stray : faults_.take_triggers(code)) send(std::move(stray));
  if (auto reply = handle(code, frame)) answer(code, std::move(*reply));
  pump();
}

void Tester::answer(uint16_t command, Bytes reply) {
  const AnswerPlan plan = faults_.plan(command);
  if (!plan.send) {
    // Lost on the way: the tester itself goes on as if it had answered.
    note("answer to " + hex16(command) + " dropped");
    // Without this call a dropped answer to a capture start would leave start_ack_pending set and
    // the port's gate closed.
    answered(command);
    return;
  }
  // Bytes 14-15 hold the code; flipping its port bit makes the answer appear to come from the
  // other port.
  if (plan.other_port) put16(reply, 14, static_cast<uint16_t>(get16(reply, 14) ^ kPortBit));
  const uint32_t delay_ms = plan.delay_ms + config_.answer_latency_ms;
  if (delay_ms == 0) {
    for (int copy = 0; copy < plan.copies; ++copy) send(reply);
    answered(command);
    return;
  }
  // The reply is captured by value because it is sent after this call has returned. answered waits
  // for the same moment, so capture reports do not overtake a late acknowledgement.
  scheduler_.after_ms(delay_ms, [this, command, reply, copies = plan.copies] {
    for (int copy = 0; copy < copies; ++copy) send(reply);
    answered(command);
  });
}

// Only the capture control command has something waiting on its answer: once that is out, the gate
// may open and pump sends the reports held back.
void Tester::answered(uint16_t command) {
  if ((command & ~kPortBit) != 0x8005) return;
  ports_[static_cast<size_t>(port_index(command))].start_ack_pending = false;
  pump();
}

std::optional<Bytes> Tester::handle(uint16_t code, ByteView frame) {
  if (is_system(code)) return handle_system_command(code, frame);
  const uint16_t base = static_cast<uint16_t>(code & ~kPortBit);
  const auto needed = is_system(base) ? std::nullopt : needed_bytes(base);
  if (!needed) {
    ++unknown_;
    note("no answer to unknown code " + hex16(code));
    return std::nullopt;
  }
  // A short command gets an error and no answer, so the host sees it as lost.
  if (frame.size() < *needed) {
    error("command " + hex16(code) + " of " + std::to_string(frame.size()) + " bytes is short");
    return std::nullopt;
  }
  return handle_port_command(base, port_index(code), frame);
}

std::optional<Bytes> Tester::handle_port_command(uint16_t base, int p, ByteView frame) {
  Port& port = ports_[static_cast<size_t>(p)];
  const uint16_t code = port_code(base, p);
  // The usual answer is prepared up front; 0x8024 returns its own reply instead.
  Bytes ack = make_frame(static_cast<uint16_t>(code - kAckOffset));
  const uint64_t now = scheduler_.now_us();
  switch (base) {
    case 0x8000:
      // Frames sent up to now are credited before the run changes state, here and for start and
      // pause.
      credit_tx(p);
      port.run.stop(now);
      scheduler_.cancel(port.tx_done_timer);
      break;
    case 0x8001:
      credit_tx(p);
      port.run.start(port.loader.blocks(), now, config_.line_rate_mbps);
      schedule_tx_done(p);
      break;
    case 0x8002:
      credit_tx(p);
      port.run.pause(now);
      scheduler_.cancel(port.tx_done_timer);
      break;
    case 0x8003:
      port.run.resume(now);
      schedule_tx_done(p);
      break;
    case 0x8004: port.capturing = false; break;
    case 0x8005: {
      const uint16_t control = get16(frame, 16);
      const bool was_capturing = port.capturing;
      port.capturing = control & 0x8000;
      // Only a change from off to on closes the gate until the acknowledgement. A repeated start
      // while capturing does not hold up reports already flowing.
      if (port.capturing && !was_capturing) port.start_ack_pending = true;
      note(format("port %d capture control 0x%04X: capture=%d flow=%d bert=%d upper=%u lower=%u",
                  p + 1, control, port.capturing, control & 1, get16(frame, 20) >> 15,
                  get16(frame, 20) & 0x7FFF, get16(frame, 22)));
      break;
    }
    case 0x800C:
      scheduler_.cancel(port.report_timer);
      // Scheduler ids start at 1, so 0 is never pending.
      port.report_timer = 0;
      break;
    case 0x800D:
      // A second start while reports are running keeps their present rhythm.
      if (!scheduler_.pending(port.report_timer)) schedule_report(p);
      break;
    case 0x800E:
      // Takes out what was sent before the clear; otherwise the next credit would add those frames
      // to the zeroed counters.
      credit_tx(p);
      port.counters.fill(0);
      break;
    case 0x8020:
      // Only a write to the PHY's control register returns true. Other registers are acknowledged
      // without a link event.
      if (port.phy.write(frame[16], get16(frame, 17))) schedule_settle(p);
      break;
    case 0x8024: return phy_reply(p, frame[16]);
    case 0x8060:
      if (auto e = port.loader.on_header(frame); !e.empty())
        error("port " + std::to_string(p + 1) + ": " + e);
      break;
    case 0x8061:
      if (auto e = port.loader.on_data(frame); !e.empty())
        error("port " + std::to_string(p + 1) + ": " + e);
      if (port.loader.complete()) write_dump();
      break;
    default:  // 0x8008, 0x8009, 0x800F, 0x8011, 0x8015, 0x8016: kept only in the log
      break;
  }
  return ack;
}

// Returns nothing only for an 0x8018 too short to decode. Problems with the download commands are
// recorded as errors, but the command is still acknowledged.
std::optional<Bytes> Tester::handle_system_command(uint16_t code, ByteView frame) {
  Bytes ack = make_frame(static_cast<uint16_t>(code - kAckOffset));
  std::string problem;
  switch (code) {
    case 0x8018:
      if (frame.size() < 18) {
        error("system command of " + std::to_string(frame.size()) + " bytes is short");
        return std::nullopt;
      }
      settings_ = decode_system_settings(frame[16], frame[17]);
      note("system settings " + describe(settings_));
      break;
    case 0x8070:
      if (frame.size() < 18)
        problem = "download control command is short";
      else
        problem = fpga_.on_control(frame);
      break;
    case 0x8072: problem = fpga_.on_block(frame); break;
    case 0x8071:
      problem = fpga_.on_end();
      if (fpga_delay_ms_) {
        // A repeated end restarts the wait, so one configured event follows the last of them. A
        // delay of 0 still counts as set and goes through the scheduler, which puts the event
        // after an acknowledgement sent without delay.
        scheduler_.cancel(fpga_timer_);
        fpga_timer_ = scheduler_.after_ms(*fpga_delay_ms_, [this] {
          ++configured_sent_;
          send(make_frame(kConfiguredEvent));
        });
      }
      break;
    case 0x8080: return board_reply();
    default: break;
  }
  if (!problem.empty()) error(problem);
  return ack;
}

Bytes Tester::phy_reply(int port, int reg) const {
  Bytes reply = make_frame(port_code(0x8024 - kReplyOffset, port));
  put16(reply, 16, ports_[static_cast<size_t>(port)].phy.read(reg));
  reply[18] = kReplyJunk;
  // The register number fills the low five bits and junk the upper three: register 5 is sent as
  // 0xE5, and the host has to mask it with 0x1F.
  reply[19] = static_cast<uint8_t>((reg & 0x1F) | kRegisterJunkBits);
  return reply;
}

Bytes Tester::board_reply() const {
  Bytes reply = make_frame(0x8080 - kReplyOffset);
  put32(reply, 16, kBoardWord);
  put16(reply, 20, kFpgaBuild);
  reply[22] = kFpgaMajor;
  reply[23] = kFpgaMinor;
  return reply;
}

// Carries registers 0, 1, 4 and 5, in that order, as 16-bit words at bytes 16, 18, 20 and 22.
Bytes Tester::link_frame(int port) const {
  const Phy& phy = ports_[static_cast<size_t>(port)].phy;
  Bytes event = make_frame(port_code(0x2002, port));
  const int regs[] = {phyreg::kBmcr, phyreg::kBmsr, phyreg::kAnar, phyreg::kAnlpar};
  for (size_t i = 0; i < 4; ++i) put16(event, 16 + 2 * i, phy.read(regs[i]));
  return event;
}

void Tester::schedule_settle(int p) {
  Port& port = ports_[static_cast<size_t>(p)];
  // Another control write while the link is settling restarts the wait, so a quick series of
  // writes ends in a single event.
  scheduler_.cancel(port.settle_timer);
  port.settle_timer = scheduler_.after_ms(config_.settle_ms, [this, p] {
    ports_[static_cast<size_t>(p)].phy.settle();
    send(link_frame(p));
  });
}

// Without registers the event simply repeats the PHY's present state.
void Tester::link_event(int p, const std::optional<std::array<uint16_t, 4>>& registers) {
  Port& port = ports_[static_cast<size_t>(p)];
  if (registers) {
    const auto& r = *registers;
    port.phy.force(r[0], r[1], r[2], r[3]);
  }
  send(link_frame(p));
}

// Each report schedules the next, so cancelling report_timer ends the chain. The first comes one
// full interval after the start, and each credits the running transmission first so that its
// counters are current.
void Tester::schedule_report(int p) {
  Port& port = ports_[static_cast<size_t>(p)];
  port.report_timer = scheduler_.after_ms(config_.counter_interval_ms, [this, p] {
    credit_tx(p);
    send(counter_report(p, ports_[static_cast<size_t>(p)].counters,
                        clock_.ticks(scheduler_.now_us())));
    schedule_report(p);
  });
}

void Tester::credit_tx(int p) {
  Port& port = ports_[static_cast<size_t>(p)];
  const TxRun::Sent sent = port.run.take_sent(scheduler_.now_us());
  // Added, not assigned: the counters keep growing until they are cleared or set.
  port.counters[kTxFramesCounter] += sent.frames;
  port.counters[kTxBytesCounter] += sent.bytes;
}

void Tester::schedule_tx_done(int p) {
  Port& port = ports_[static_cast<size_t>(p)];
  scheduler_.cancel(port.tx_done_timer);
  const auto remaining = port.run.remaining_us(scheduler_.now_us());
  // No remaining time means no end to wait for; the previous timer has been cancelled all the
  // same.
  if (!remaining) return;
  port.tx_done_timer = scheduler_.after_us(*remaining, [this, p] {
    // Credited before the stop, so the last frames are in the counters when the host hears that
    // transmission is done.
    credit_tx(p);
    ports_[static_cast<size_t>(p)].run.stop(scheduler_.now_us());
    tx_done(p);
  });
}

void Tester::tx_done(int p) { send(make_frame(port_code(0x2001, p))); }

void Tester::write_dump() {
  if (config_.tx_dump_path.empty()) return;
  // Each completed load rewrites the whole file with both ports. The check after the loop also
  // catches a failed open.
  std::ofstream file(config_.tx_dump_path, std::ios::trunc);
  for (int p = 0; p < 2; ++p) file << ports_[static_cast<size_t>(p)].loader.dump(p + 1);
  if (!file) error("cannot write " + config_.tx_dump_path);
}

// Reports flow only while the port captures, its start has been acknowledged and the system is in
// PG mode.
bool Tester::gate_open(int p) const {
  const Port& port = ports_[static_cast<size_t>(p)];
  return port.capturing && !port.start_ack_pending && settings_.mode == SystemMode::Pg;
}

// Sends what may go now, up to 256 frames. If the batch fills up, the rest is scheduled one
// microsecond ahead; that is later than the current time, so the same run_due pass does not pick
// it up and the main loop gets its turn.
void Tester::pump() {
  // Both ports' reports and the plain traffic take turns, a frame each.
  size_t sent = 0;
  // Ends when a full round finds nothing to send or the batch is full. With all three sources
  // ready the order is port 1, port 2, plain, then port 1 again.
  for (bool any = true; any && sent < kPumpBatch;) {
    any = false;
    for (int p = 0; p < 2 && sent < kPumpBatch; ++p) {
      if (auto frame = ports_[static_cast<size_t>(p)].capture.take_ready(gate_open(p),
                                                                         config_.capture_window)) {
        send(std::move(*frame));
        ++sent;
        any = true;
      }
    }
    if (!plain_.empty() && sent < kPumpBatch) {
      // The size is read before the frame is moved away; room_for depends on this total.
      plain_bytes_ -= plain_.front().size();
      send(std::move(plain_.front()));
      plain_.pop_front();
      ++sent;
      any = true;
    }
  }
  // Runs after the sending, since the reports just sent may have used up the window.
  for (int p = 0; p < 2; ++p) watch_credit(p);
  // The rest of a burst goes once the main loop has read what came meanwhile.
  if (sent == kPumpBatch && !scheduler_.pending(pump_timer_))
    pump_timer_ = scheduler_.after_us(1, [this] { pump(); });
}

void Tester::watch_credit(int p) {
  Port& port = ports_[static_cast<size_t>(p)];
  if (!port.capture.waiting_for_ack(config_.capture_window) || config_.credit_timeout_ms == 0) {
    scheduler_.cancel(port.credit_timer);
    return;
  }
  // A running timer is left as it is; otherwise frequent calls to pump could put the timeout off
  // for ever.
  if (scheduler_.pending(port.credit_timer)) return;
  port.credit_timer = scheduler_.after_ms(config_.credit_timeout_ms, [this, p] {
    ++credit_timeouts_;
    note(format("port %d: no capture acknowledgement in %u ms; the next report goes", p + 1,
                config_.credit_timeout_ms));
    // Gives up one acknowledgement so that a report can go. The scheduler has already removed this
    // timer, so pump can start a new one if the port is still blocked.
    ports_[static_cast<size_t>(p)].capture.forgive_one();
    pump();
  });
}

bool Tester::room_for(uint64_t frames, size_t length) const {
  const uint64_t queued =
      ports_[0].capture.queued_bytes() + ports_[1].capture.queued_bytes() + plain_bytes_;
  // Short frames count at the minimum size because plain ones are padded to it. With empty queues,
  // 7441 frames of 9018 bytes fit in the 67,108,864 allowed and 7442 do not.
  return queued + frames * std::max(length, kMinFrame) <= kMaxQueuedBytes;
}

// All or nothing: room for the whole count is checked before the first report is built, so a
// refusal leaves the queue and the sequence unchanged.
bool Tester::queue_capture(int p, uint32_t count, size_t length, bool split_always, bool force,
                           uint16_t status) {
  // A split report carries a second header.
  if (!room_for(count, kReportHeaderBytes + kHeaderBytes + length)) return false;
  Port& port = ports_[static_cast<size_t>(p)];
  for (uint32_t i = 0; i < count; ++i) {
    const Bytes captured = sample_frame(port.capture_sequence++, length);
    for (Bytes& part :
         captured_report(p, status, clock_.ticks(scheduler_.now_us()), captured, split_always))
      port.capture.add(std::move(part), force);
  }
  pump();
  return true;
}

bool Tester::queue_broken(int p, const std::string& kind, size_t length, bool force) {
  Port& port = ports_[static_cast<size_t>(p)];
  auto parts =
      broken_split(kind, p, clock_.ticks(scheduler_.now_us()), port.capture_sequence, length);
  // No parts means nothing is queued and the sequence stays where it was.
  if (parts.empty()) return false;
  port.capture_sequence += 2;
  for (Bytes& part : parts) port.capture.add(std::move(part), force);
  pump();
  return true;
}

bool Tester::queue_plain(uint32_t count, PlainKind kind, size_t length, const Mac& source) {
  if (!room_for(count, length)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    plain_.push_back(plain_frame(kind, plain_sequence_++, length, source));
    // Counts the frame as built, after plain_frame has clamped its length, so pump subtracts the
    // same amount.
    plain_bytes_ += plain_.back().size();
  }
  pump();
  return true;
}

// Builds an ordinary frame and cuts off its tail. It goes straight out, past the queues, the gate
// and the window; a length not below the frame's own sends it whole.
bool Tester::send_short(int p, const std::string& kind, size_t length) {
  Bytes frame;
  if (kind == "counter") {
    frame = counter_report(p, ports_[static_cast<size_t>(p)].counters,
                           clock_.ticks(scheduler_.now_us()));
  } else if (kind == "phy") {
    frame = phy_reply(p, phyreg::kAnlpar);
  } else if (kind == "link") {
    frame = link_frame(p);
  } else if (kind == "board") {
    frame = board_reply();
  } else if (kind == "txdone") {
    frame = make_frame(port_code(0x2001, p));
  } else if (kind == "capture") {
    frame = captured_report(p, 0, 0, sample_frame(0, 100), false).front();
  } else {
    return false;
  }
  if (length < frame.size()) frame.resize(length);
  send(std::move(frame));
  return true;
}

void Tester::set_window(uint32_t window) {
  config_.capture_window = window;
  // A wider window may release reports that are already waiting.
  pump();
}

// Takes effect at the next end of download; a timer already running keeps its old delay.
void Tester::set_fpga(std::optional<uint32_t> delay_ms) { fpga_delay_ms_ = delay_ms; }

// The index is used as given, so the caller must keep it within the counters.
void Tester::set_counter(int p, size_t index, uint64_t value) {
  ports_[static_cast<size_t>(p)].counters[index] = value;
}

// Clears statistics only: queued frames, port counters and running timers stay. Pointers obtained
// from last are invalid afterwards.
void Tester::reset_stats() {
  for (Port& port : ports_) port.capture.reset_acks();
  received_.clear();
  last_.clear();
  errors_ = unknown_ = configured_sent_ = credit_timeouts_ = 0;
  last_error_.clear();
}

uint64_t Tester::received(uint16_t code) const {
  auto it = received_.find(code);
  return it == received_.end() ? 0 : it->second;
}

// The bytes behind the pointer change with the next frame of the same code.
const Bytes* Tester::last(uint16_t code) const {
  auto it = last_.find(code);
  return it == last_.end() ? nullptr : &it->second;
}

std::string Tester::stats() const {
  // Indexed by the run's state, so the order must match that enum.
  static constexpr const char* kTx[] = {"idle", "running", "paused"};
  const auto& a = ports_[0];
  const auto& b = ports_[1];
  const auto& f = fpga_.status();
  return format(
      "acks_a=%llu acks_b=%llu queued_a=%zu queued_b=%zu capturing_a=%d capturing_b=%d "
      "reporting_a=%d reporting_b=%d tx_a=%s tx_b=%s errors=%llu unknown=%llu "
      "fpga_expected=%u fpga_received=%u fpga_mismatched=%u fpga_ended=%d fpga_finished=%d "
      "configured_sent=%llu plain_queued=%zu credit_timeouts=%llu",
      static_cast<unsigned long long>(a.capture.acks()),
      static_cast<unsigned long long>(b.capture.acks()), a.capture.queued(), b.capture.queued(),
      a.capturing, b.capturing, scheduler_.pending(a.report_timer),
      scheduler_.pending(b.report_timer), kTx[static_cast<int>(a.run.state())],
      kTx[static_cast<int>(b.run.state())], static_cast<unsigned long long>(errors_),
      static_cast<unsigned long long>(unknown_), f.expected, f.received, f.mismatched, f.ended,
      f.finished, static_cast<unsigned long long>(configured_sent_), plain_.size(),
      static_cast<unsigned long long>(credit_timeouts_));
}

}  // namespace sim
