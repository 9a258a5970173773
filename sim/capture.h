#pragma once
// Captured-frame reports: how a captured frame goes on the wire (whole, or split after 756
// bytes), the deliberately broken forms used to test the host, and the per-port queue that
// paces the reports by the host's capture acknowledgements.

#include "sim/frame.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace sim {

inline constexpr size_t kReportHeaderBytes = 28;
inline constexpr size_t kFirstPartBytes = 756;

// The captured frame number `sequence` of `length` bytes: byte i is (sequence + i) mod 256.
Bytes sample_frame(uint32_t sequence, size_t length);

// The report(s) for one captured frame of port_index: one frame, or a first part (EtherType
// 0xFFAD, 784 bytes) and a continuation when 28 + L exceeds 1514 or when split_always and L
// exceeds 756.
std::vector<Bytes> captured_report(int port_index, uint16_t status, uint32_t stamp,
                                   ByteView captured, bool split_always);

// Broken split reports: "small-l" (L under 756), "big-l" (L over 2200), "short-cont" (the
// continuation carries fewer bytes than L says), "long-cont" (it carries more), "double-first"
// (two first parts, then one continuation), "no-cont" (a first part alone). Empty for an
// unknown kind.
std::vector<Bytes> broken_split(std::string_view kind, int port_index, uint32_t stamp,
                                uint32_t sequence, size_t length);

class CaptureQueue {
 public:
  void add(Bytes frame, bool force) {
    bytes_ += frame.size();
    queue_.push_back({std::move(frame), force});
  }
  // The next frame that may leave now: while fewer than `window` are unacknowledged (0: no
  // limit), taking only forced ones while the gate is shut.
  std::optional<Bytes> take_ready(bool gate_open, uint32_t window);
  void on_ack();
  // Frames wait only for acknowledgements that have not come.
  bool waiting_for_ack(uint32_t window) const {
    return window != 0 && outstanding_ >= window && !queue_.empty();
  }
  // The tester gives up waiting for one acknowledgement.
  void forgive_one() {
    if (outstanding_ > 0) --outstanding_;
  }
  uint64_t acks() const { return acks_; }
  size_t queued() const { return queue_.size(); }
  size_t queued_bytes() const { return bytes_; }
  void clear() {
    queue_.clear();
    outstanding_ = 0;
    bytes_ = 0;
  }
  void reset_acks() { acks_ = 0; }

 private:
  struct Item {
    Bytes frame;
    bool force;
  };
  std::deque<Item> queue_;
  uint32_t outstanding_ = 0;
  uint64_t acks_ = 0;
  size_t bytes_ = 0;
};

}  // namespace sim
