#pragma once
// The timing of one port's transmission: how long the loaded blocks take at the line rate,
// with pause and resume, and how many frames and bytes have gone out so far.

#include "sim/tx_loader.h"

#include <cstdint>
#include <optional>

namespace sim {

class TxRun {
 public:
  enum class State { Idle, Running, Paused };

  void start(const std::map<uint32_t, TxBlock>& blocks, uint64_t now_us, uint32_t line_rate_mbps);
  void pause(uint64_t now_us);
  void resume(uint64_t now_us);
  void stop(uint64_t now_us);
  State state() const { return state_; }
  // Time left of a counted transmission that is running; nothing when idle, paused or continuous.
  std::optional<uint64_t> remaining_us(uint64_t now_us) const;

  struct Sent {
    uint64_t frames = 0;
    uint64_t bytes = 0;
  };
  // Frames and bytes sent since the previous call.
  Sent take_sent(uint64_t now_us);

 private:
  uint64_t elapsed_us(uint64_t now_us) const;
  Sent sent_at(uint64_t now_us) const;

  State state_ = State::Idle;
  bool continuous_ = false;
  uint64_t pass_us_ = 0;  // one pass over every block with its count
  uint64_t pass_frames_ = 0;
  uint64_t pass_bytes_ = 0;
  uint64_t elapsed_before_us_ = 0;
  uint64_t running_since_us_ = 0;
  Sent credited_;
};

}  // namespace sim
