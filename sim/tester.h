#pragma once
// The simulated tester: answers every host command, keeps the state the commands set and sends
// the tester's own events and reports. It runs on the scheduler's thread and sends through a
// FrameOut, so it can be driven without a network.

#include "sim/capture.h"
#include "sim/counters.h"
#include "sim/faults.h"
#include "sim/fpga.h"
#include "sim/frame_log.h"
#include "sim/phy.h"
#include "sim/plain_traffic.h"
#include "sim/scheduler.h"
#include "sim/system_settings.h"
#include "sim/tx_loader.h"
#include "sim/tx_run.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace sim {

class FrameOut {
 public:
  virtual ~FrameOut() = default;
  virtual void send(ByteView frame) = 0;
};

struct TesterConfig {
  uint32_t capture_window = 1;
  // How long a capture report waits for its acknowledgement before the next may go (0: for
  // ever).
  uint32_t credit_timeout_ms = 1000;
  uint32_t answer_latency_ms = 0;
  uint32_t settle_ms = 300;
  uint32_t counter_interval_ms = 1000;
  uint32_t clock_start = 0;
  uint16_t partner_abilities = 0x05E1;
  uint32_t line_rate_mbps = 100;
  uint32_t fpga_delay_ms = 1000;
  bool fpga_never = false;
  std::string tx_dump_path;  // empty: streams are not written out
};

class Tester {
 public:
  Tester(const TesterConfig& config, Scheduler& scheduler, FrameOut& out, FrameLog& log);

  // One frame from the host.
  void receive(ByteView frame);

  // Scripted events and faults.
  void send(Bytes frame);
  FaultTable& faults() { return faults_; }
  // A link-change event now: with the given BMCR, BMSR, ANAR, ANLPAR (also taken as the
  // registers), or with the registers as they are.
  void link_event(int port_index, const std::optional<std::array<uint16_t, 4>>& registers);
  void tx_done(int port_index);
  // False, and nothing queued, when the frames would not fit the memory set aside for them.
  bool queue_capture(int port_index, uint32_t count, size_t length, bool split_always, bool force,
                     uint16_t status);
  bool queue_broken(int port_index, const std::string& kind, size_t length, bool force);
  // Plain link traffic, sent between the capture reports as they leave.
  bool queue_plain(uint32_t count, PlainKind kind, size_t length, const Mac& source);
  // A message of `kind` (counter, phy, link, board, capture, txdone) cut to `length` bytes.
  bool send_short(int port_index, const std::string& kind, size_t length);
  void set_window(uint32_t window);
  void set_credit_timeout(uint32_t ms) { config_.credit_timeout_ms = ms; }
  // Every answer leaves this much later (on top of a delay fault).
  void set_latency(uint32_t ms) { config_.answer_latency_ms = ms; }
  void set_clock(uint32_t ticks) { clock_.set(ticks, scheduler_.now_us()); }
  void set_fpga(std::optional<uint32_t> delay_ms);  // nothing: never configured
  void set_fpga_reference(std::vector<FpgaBlock> blocks) { fpga_.set_reference(std::move(blocks)); }
  void set_counter(int port_index, size_t index, uint64_t value);
  void reset_stats();

  // What the control socket reports.
  std::string stats() const;
  std::string state() const { return describe(settings_); }
  uint64_t received(uint16_t code) const;
  const Bytes* last(uint16_t code) const;
  const std::string& last_error() const { return last_error_; }

 private:
  struct Port {
    explicit Port(uint16_t partner) : phy(partner) {}
    Phy phy;
    Counters counters{};
    bool capturing = false;
    // A started capture sends nothing before the start's acknowledgement has left.
    bool start_ack_pending = false;
    CaptureQueue capture;
    Scheduler::Id credit_timer = 0;
    uint32_t capture_sequence = 0;
    TxLoader loader;
    TxRun run;
    Scheduler::Id tx_done_timer = 0;
    Scheduler::Id settle_timer = 0;
    Scheduler::Id report_timer = 0;
  };

  std::optional<Bytes> handle(uint16_t code, ByteView frame);
  std::optional<Bytes> handle_port_command(uint16_t base, int port, ByteView frame);
  std::optional<Bytes> handle_system_command(uint16_t code, ByteView frame);
  void answer(uint16_t command, Bytes reply);
  void answered(uint16_t command);
  void error(const std::string& text);
  void note(const std::string& text) { log_.note(scheduler_.now_us(), text); }
  bool gate_open(int port) const;
  void pump();
  bool room_for(uint64_t frames, size_t length) const;
  void watch_credit(int port);
  void schedule_settle(int port);
  void schedule_report(int port);
  void schedule_tx_done(int port);
  void credit_tx(int port);
  void write_dump();
  Bytes phy_reply(int port, int reg) const;
  Bytes board_reply() const;
  Bytes link_frame(int port) const;

  TesterConfig config_;
  Scheduler& scheduler_;
  FrameOut& out_;
  FrameLog& log_;
  std::array<Port, 2> ports_;
  SystemSettings settings_;
  TesterClock clock_;
  FaultTable faults_;
  FpgaSession fpga_;
  std::optional<uint32_t> fpga_delay_ms_;
  Scheduler::Id fpga_timer_ = 0;
  uint64_t configured_sent_ = 0;
  std::deque<Bytes> plain_;
  size_t plain_bytes_ = 0;
  uint32_t plain_sequence_ = 0;
  Scheduler::Id pump_timer_ = 0;
  uint64_t credit_timeouts_ = 0;
  std::map<uint16_t, uint64_t> received_;
  std::map<uint16_t, Bytes> last_;
  uint64_t errors_ = 0;
  uint64_t unknown_ = 0;
  std::string last_error_;
};

}  // namespace sim
