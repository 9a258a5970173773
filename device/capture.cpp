// Capture configuration, capture start and stop, the UDF counters and the receive BERT.
#include "device/capture.h"

#include "device/library_state.h"

#include <algorithm>

namespace device {
namespace {

constexpr size_t kCaptureControlBytes = 248;
constexpr uint16_t kMaxBoundOrOffset = 2047;
constexpr uint16_t kCaptureEnabled = 0x8000;
constexpr uint16_t kFlowEnabled = 0x0001;
constexpr uint16_t kBertEnabled = 0x8000;
// Filter 2 sits this much further on in the command than filter 1.
constexpr size_t kFilter2Shift = 112;

// Control-word bit of each capture-mode bit of the record, from bit 0 up.
constexpr uint16_t kModeControlBits[] = {0x0008, 0x0004, 0x0010, 0x0020, 0x0040, 0x0080,
                                         0x0100, 0x0200, 0x0400, 0x0800, 0x1000};

// Where pattern k of filter 1 goes in the command. A 6-byte field is sent as its first two
// bytes and its last four, apart.
struct PatternPlace {
  size_t field_word;
  size_t value_head;  // 6-byte fields only
  size_t value;
  size_t mask_head;
  size_t mask;
};
constexpr PatternPlace kPlaces[RAVIK_UDF_PATTERNS] = {{24, 32, 40, 56, 64}, {26, 34, 44, 58, 68},
                                                      {28, 0, 48, 0, 72},   {30, 0, 52, 0, 76},
                                                      {80, 0, 96, 0, 120},  {82, 0, 100, 0, 124}};

// The pattern's bytes at the end of its field, the rest zero.
void place_field(uint8_t* field, size_t width, const uint8_t* bytes, uint32_t length) {
  std::copy_n(bytes, length, field + width - length);
}

bool put_pattern(uint8_t* command, size_t shift, const Ravik_UDFFilter_T& filter, int k) {
  const size_t width = RAVIK_UDF_WIDTH[k];
  const uint32_t length = filter.Length[k];
  const uint32_t offset = filter.Offset[k];
  if (offset > kMaxBoundOrOffset || length > width) return false;
  const PatternPlace& at = kPlaces[k];
  const uint32_t counted = std::max<uint32_t>(length, 1);
  put16(command + shift + at.field_word, static_cast<uint16_t>(offset + (counted - 1) * 4096));
  uint8_t value[6] = {};
  uint8_t mask[6] = {};
  place_field(value, width, filter.Content + RAVIK_UDF_POS[k], length);
  place_field(mask, width, filter.Mask + RAVIK_UDF_POS[k], length);
  if (width == 6) {
    std::copy_n(value, 2, command + shift + at.value_head);
    std::copy_n(value + 2, 4, command + shift + at.value);
    std::copy_n(mask, 2, command + shift + at.mask_head);
    std::copy_n(mask + 2, 4, command + shift + at.mask);
  } else {
    std::copy_n(value, 4, command + shift + at.value);
    std::copy_n(mask, 4, command + shift + at.mask);
  }
  return true;
}

uint8_t logic_code(uint16_t index) {
  if (index <= 5) return static_cast<uint8_t>(index);
  if (index <= 8) return static_cast<uint8_t>(index + 2);
  return 0;
}

Sent send_udf_counters(const Ravik_StartRxCapture_T& config) {
  CommandFrame frame(port_code(code::kSetUdfCounters, config.Port));
  frame.bytes[16] = config.EnableFilter1UDF;
  frame.bytes[17] = logic_code(config.Filter1UDFLogic);
  frame.bytes[18] = config.EnableFilter2UDF;
  frame.bytes[19] = logic_code(config.Filter2UDFLogic);
  return send_acked(frame, kMinCommandBytes, config.Port);
}

bool flow_on(const PortState& s) { return s.flow.Enable != 0; }

}  // namespace

Sent send_capture_control(const Ravik_StartRxCapture_T& config, uint32_t capture_enable,
                          bool flow_enable, bool bert_enable) {
  CommandFrame frame(port_code(code::kCaptureControl, config.Port));
  uint16_t control = capture_enable == 1 ? kCaptureEnabled : 0;
  for (size_t bit = 0; bit < std::size(kModeControlBits); ++bit)
    if (config.CaptureCtrl & (1u << bit)) control |= kModeControlBits[bit];
  if (flow_enable) control |= kFlowEnabled;
  put16(frame.bytes + 16, control);
  if (config.UpperBound > kMaxBoundOrOffset || config.LowerBound > kMaxBoundOrOffset)
    return Sent::No;
  put16(frame.bytes + 20,
        static_cast<uint16_t>(config.UpperBound + (bert_enable ? kBertEnabled : 0)));
  put16(frame.bytes + 22, config.LowerBound);
  for (int k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    if (!put_pattern(frame.bytes, 0, config.Filter1, k) ||
        !put_pattern(frame.bytes, kFilter2Shift, config.Filter2, k))
      return Sent::No;
  return send_acked(frame, kCaptureControlBytes, config.Port);
}

Sent resend_capture_control(uint32_t port, bool flow_enable, bool bert_enable) {
  const PortState& s = port_state(port);
  return send_capture_control(s.stored_capture, s.capture_on.load() ? 1 : 0, flow_enable,
                              bert_enable);
}

}  // namespace device

using namespace device;

extern "C" {

KORVEXAPI RavikResult Ravik_LC_SetRxCaptureConfiguration(Ravik_StartRxCapture_T config) {
  PortState& s = port_state(config.Port);
  // A part held from before belongs to no frame of the capture configured now.
  drop_held_split(s);
  // Kept even when refused, so later starts are refused too until a valid one comes.
  s.stored_capture = config;
  s.capture_on.store(false);
  if (send_capture_control(config, 0, flow_on(s), s.bert_enable != 0) == Sent::No) return 0;
  return done(send_udf_counters(s.stored_capture));
}

KORVEXAPI RavikResult Ravik_LC_StartRxCapture(uint32_t port) {
  PortState& s = port_state(port);
  drop_held_split(s);
  s.capture_on.store(true);
  if (send_capture_control(s.stored_capture, 1, flow_on(s), s.bert_enable != 0) == Sent::No)
    return 0;
  send_capture_ack(port_code(code::kCapturedFrame, port));
  return 1;
}

KORVEXAPI RavikResult Ravik_LC_StopRxCapture(uint32_t port) {
  port_state(port).capture_on.store(false);
  return done(simple_command(code::kStopCapture, port));
}

KORVEXAPI RavikResult Ravik_LC_StartRxUDFCounter(uint32_t port) {
  return done(send_udf_counters(port_state(port).stored_capture));
}

KORVEXAPI RavikResult Ravik_LC_StopRxUDFCounter(uint32_t port) {
  return done(simple_command(code::kStopUdfCounters, port));
}

KORVEXAPI RavikResult Ravik_LC_SetRxBERT(uint32_t port, uint32_t enable) {
  if (!pg_mode()) return 0;
  PortState& s = port_state(port);
  s.bert_enable = enable;
  return done(resend_capture_control(port, flow_on(s), enable != 0));
}

}  // extern "C"
