/*
 * Builds the wire frames that report a captured frame to the host and queues them until they may
 * leave. captured_report chooses the whole or the split form; broken_split uses the same part
 * builders but gives them a length or a continuation that does not fit. CaptureQueue counts the
 * frames taken and not yet acknowledged, and the window limits that count.
 */
#include "sim/capture.h"

#include <algorithm>

namespace sim {
namespace {

uint16_t report_code(int port_index) { return port_code(0x0000, port_index); }

// Status sits at byte 16, length at 20 and stamp at 24, so the fields end at byte 28, where the
// captured bytes are appended.
Bytes report_header(int port_index, uint16_t status, uint32_t length, uint32_t stamp,
                    uint16_t ethertype) {
  Bytes frame = make_frame(report_code(port_index), kReportHeaderBytes, ethertype);
  put16(frame, 16, status);
  put32(frame, 20, length);
  put32(frame, 24, stamp);
  return frame;
}

// `captured` must hold at least kFirstPartBytes. The length field is passed separately so that
// broken_split can make it disagree with the data.
Bytes first_part(int port_index, uint32_t length_field, uint32_t stamp, ByteView captured) {
  Bytes frame = report_header(port_index, 0, length_field, stamp, kSplitEtherType);
  frame.insert(frame.end(), captured.begin(), captured.begin() + kFirstPartBytes);
  return frame;
}

Bytes continuation(int port_index, ByteView rest) {
  Bytes frame = make_frame(report_code(port_index), kHeaderBytes);
  frame.insert(frame.end(), rest.begin(), rest.end());
  if (frame.size() < kMinFrame) frame.resize(kMinFrame, 0);
  return frame;
}

}  // namespace

Bytes sample_frame(uint32_t sequence, size_t length) {
  Bytes frame(length);
  // The cast wraps the sum: sequence 250 gives 4 at byte 10.
  for (size_t i = 0; i < length; ++i) frame[i] = static_cast<uint8_t>(sequence + i);
  return frame;
}

std::vector<Bytes> captured_report(int port_index, uint16_t status, uint32_t stamp,
                                   ByteView captured, bool split_always) {
  // 1486 bytes still go whole, as 28 + 1486 is 1514; 1487 are split. With split_always, 756 stay
  // whole and 757 become 756 + 1.
  const size_t length = captured.size();
  const bool split =
      kReportHeaderBytes + length > kMaxFrame || (split_always && length > kFirstPartBytes);
  if (!split) {
    Bytes frame =
        report_header(port_index, status, static_cast<uint32_t>(length), stamp, kEtherType);
    frame.insert(frame.end(), captured.begin(), captured.end());
    if (frame.size() < kMinFrame) frame.resize(kMinFrame, 0);
    return {frame};
  }
  Bytes first = first_part(port_index, static_cast<uint32_t>(length), stamp, captured);
  // first_part writes status 0, so the real one is put in afterwards.
  put16(first, 16, status);
  return {first, continuation(port_index, captured.subspan(kFirstPartBytes))};
}

std::vector<Bytes> broken_split(std::string_view kind, int port_index, uint32_t stamp,
                                uint32_t sequence, size_t length) {
  // The parts carry at most what fits one wire frame.
  const Bytes captured =
      sample_frame(sequence, std::clamp<size_t>(length, kFirstPartBytes + 1, 2000));
  const ByteView rest = ByteView(captured).subspan(kFirstPartBytes);
  // The length field keeps the requested value, not the clamped one: 100 is announced as 100
  // although 757 bytes were made.
  const auto l = static_cast<uint32_t>(length);
  if (kind == "small-l" || kind == "big-l")
    return {first_part(port_index, l, stamp, captured), continuation(port_index, rest)};
  if (kind == "short-cont") {
    // Not padded: the padding could make up the missing bytes.
    Bytes cut = continuation(port_index, rest);
    // For a length of 1000 the rest is 244 bytes, of which 122 are kept.
    cut.resize(kHeaderBytes + rest.size() / 2);
    return {first_part(port_index, l, stamp, captured), cut};
  }
  if (kind == "long-cont") {
    Bytes longer = continuation(port_index, rest);
    longer.resize(std::max(longer.size(), kHeaderBytes + rest.size()) + 8, 0);
    return {first_part(port_index, l, stamp, captured), longer};
  }
  if (kind == "no-cont") return {first_part(port_index, l, stamp, captured)};
  if (kind == "double-first") {
    // The continuation belongs to this second capture; the first one is left incomplete.
    const Bytes other = sample_frame(sequence + 1, captured.size());
    return {first_part(port_index, l, stamp, captured), first_part(port_index, l, stamp, other),
            continuation(port_index, ByteView(other).subspan(kFirstPartBytes))};
  }
  return {};
}

std::optional<Bytes> CaptureQueue::take_ready(bool gate_open, uint32_t window) {
  // A full window holds back forced frames too.
  if (queue_.empty() || (window != 0 && outstanding_ >= window)) return std::nullopt;
  // Only the front frame is looked at, which keeps the order: an unforced one there also holds
  // back forced ones behind it.
  if (!gate_open && !queue_.front().force) return std::nullopt;
  Bytes frame = std::move(queue_.front().frame);
  queue_.pop_front();
  bytes_ -= frame.size();
  ++outstanding_;
  return frame;
}

void CaptureQueue::on_ack() {
  ++acks_;
  // The guard keeps the unsigned count from wrapping when an acknowledgement comes after clear()
  // or forgive_one().
  if (outstanding_ > 0) --outstanding_;
}

}  // namespace sim
