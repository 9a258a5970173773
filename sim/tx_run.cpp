/*
 * Works out a transmission's progress from the times its callers pass in, with no timer of its
 * own. start() sums the bits, frames and bytes of one pass, pause() and stop() bank the elapsed
 * time, and take_sent() reports what was sent beyond the amount already credited.
 */
#include "sim/tx_run.h"

#include <algorithm>

namespace sim {
namespace {

constexpr uint64_t kPreambleBytes = 8;

}  // namespace

void TxRun::start(const std::map<uint32_t, TxBlock>& blocks, uint64_t now_us,
                  uint32_t line_rate_mbps) {
  stop(now_us);
  // Whatever the previous run sent since the last take_sent() can no longer be collected after
  // this.
  credited_ = {};
  elapsed_before_us_ = 0;
  continuous_ = false;
  pass_frames_ = pass_bytes_ = 0;
  uint64_t bits = 0;
  for (const auto& [number, block] : blocks) {
    continuous_ = continuous_ || block.continuous;
    // With gap_word 21, a 64-byte frame takes (64 + 8) * 8 + 24 * 4 = 672 bits.
    const uint64_t frame_bits =
        (block.frame.size() + kPreambleBytes) * 8 + (block.gap_word + 3ull) * 4;
    bits += frame_bits * block.count;
    pass_frames_ += block.count;
    pass_bytes_ += block.frame.size() * block.count;
  }
  if (blocks.empty()) return;
  // Bits divided by Mbit/s give microseconds: 672,000 bits at 100 take 6720. The minimum keeps
  // sent_at() from dividing by zero.
  pass_us_ = std::max<uint64_t>(1000, bits / std::max<uint32_t>(line_rate_mbps, 1));
  state_ = State::Running;
  running_since_us_ = now_us;
}

void TxRun::pause(uint64_t now_us) {
  if (state_ != State::Running) return;
  // Must precede the state change, since elapsed_us() counts the current stretch only while
  // Running.
  elapsed_before_us_ = elapsed_us(now_us);
  state_ = State::Paused;
}

void TxRun::resume(uint64_t now_us) {
  if (state_ != State::Paused) return;
  running_since_us_ = now_us;
  state_ = State::Running;
}

void TxRun::stop(uint64_t now_us) {
  if (state_ == State::Idle) return;
  elapsed_before_us_ = elapsed_us(now_us);
  state_ = State::Idle;
}

uint64_t TxRun::elapsed_us(uint64_t now_us) const {
  return elapsed_before_us_ + (state_ == State::Running ? now_us - running_since_us_ : 0);
}

std::optional<uint64_t> TxRun::remaining_us(uint64_t now_us) const {
  if (state_ != State::Running || continuous_) return std::nullopt;
  const uint64_t elapsed = elapsed_us(now_us);
  return elapsed >= pass_us_ ? 0 : pass_us_ - elapsed;
}

TxRun::Sent TxRun::sent_at(uint64_t now_us) const {
  if (pass_us_ == 0) return {};
  uint64_t elapsed = elapsed_us(now_us);
  // A counted run ends after one pass, however late the call.
  if (!continuous_) elapsed = std::min(elapsed, pass_us_);
  // Whole passes exactly, the pass under way in proportion.
  const uint64_t passes = elapsed / pass_us_, part = elapsed % pass_us_;
  const auto share = [&](uint64_t per_pass) {
    return passes * per_pass + static_cast<uint64_t>(static_cast<long double>(per_pass) * part /
                                                     static_cast<long double>(pass_us_));
  };
  return {share(pass_frames_), share(pass_bytes_)};
}

TxRun::Sent TxRun::take_sent(uint64_t now_us) {
  const Sent now = sent_at(now_us);
  const Sent delta{now.frames - credited_.frames, now.bytes - credited_.bytes};
  credited_ = now;
  return delta;
}

}  // namespace sim
