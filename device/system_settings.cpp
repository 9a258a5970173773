/*
 * Keeps the tester's mode and port switches in one shared settings record and sends them as a
 * two-byte command. A call that changes a setting updates the record first, then
 * send_system_settings encodes the whole of it, so changing one switch repeats the others as they
 * were last set. The pairing calls send nothing.
 */
#include "device/system_settings.h"

#include "device/library_state.h"

namespace device {
namespace {

// TAP sets neither mode bit, PG sets 0x80 and other modes 0x40: PG with both ports enabled and no
// download gives 0x83.
uint8_t mode_byte(const SystemSettings& s) {
  uint8_t b = 0;
  if (s.mode == kModePg) b |= 0x80;
  if (s.mode != kModeTap && s.mode != kModePg) b |= 0x40;
  if (s.fpga_download) b |= 0x20;
  if (s.port_enable_a) b |= 0x02;
  if (s.port_enable_b) b |= 0x01;
  return b;
}

uint8_t flag_byte(const SystemSettings& s) {
  uint8_t b = 0;
  if (s.fn_mode) b |= 0x80;
  if (s.fn_port == 2) b |= 0x40;
  if (s.stream_counter_a) b |= 0x20;
  if (s.stream_counter_b) b |= 0x10;
  return b;
}

// Mode changes keep the new mode even when the command cannot be sent. The library's mode
// numbers are the command's.
RavikResult change_mode(DeviceMode mode) {
  Library& l = lib();
  l.settings.mode = mode;
  // Both copies must change together: the settings copy goes into the command, this one answers
  // the pairing calls.
  l.device_mode = mode;
  return done(send_system_settings());
}

void enable_both_ports(SystemSettings& s) { s.port_enable_a = s.port_enable_b = 1; }

}  // namespace

Sent send_system_settings() {
  CommandFrame frame(code::kSystemSettings);
  frame.bytes[16] = mode_byte(lib().settings);
  frame.bytes[17] = flag_byte(lib().settings);
  return send_acked(frame, kMinCommandBytes, 1);
}

}  // namespace device

using namespace device;

extern "C" {

KORVEXAPI RavikResult Ravik_SYS_ChangeToTAPMode(void) {
  SystemSettings& s = lib().settings;
  enable_both_ports(s);
  s.fn_mode = 0;
  return change_mode(kModeTap);
}

KORVEXAPI RavikResult Ravik_SYS_ChangeToPGMode(void) {
  lib().settings.fn_mode = 0;
  return change_mode(kModePg);
}

// FN is TAP mode with a flag: port 2 gives flag byte 0xC0 if both stream counters are off.
KORVEXAPI RavikResult Ravik_SYS_ChangeToFNMode(uint32_t port) {
  SystemSettings& s = lib().settings;
  enable_both_ports(s);
  s.fn_mode = 1;
  s.fn_port = port;
  return change_mode(kModeTap);
}

KORVEXAPI RavikResult Ravik_SYS_ChangeToPLMode(void) { return change_mode(kModePl); }

KORVEXAPI RavikResult Ravik_LC_SetStreamCounter(uint32_t port_and_value) {
  if (!pg_mode()) return 0;
  // Port in the low half, value in the high: 0x00010002 turns on port B's counter.
  const auto port = port_and_value & 0xFFFF;
  const auto value = static_cast<uint16_t>(port_and_value >> 16);
  SystemSettings& s = lib().settings;
  (port == 1 ? s.stream_counter_a : s.stream_counter_b) = value;
  return done(send_system_settings());
}

// Master/slave pairing was never built into the tester; these only report PL mode.
KORVEXAPI RavikResult Ravik_SYS_SetLocalDeviceAsMaster(void) {
  return lib().device_mode == kModePl ? 1 : 0;
}

KORVEXAPI RavikResult Ravik_SYS_SetLocalDeviceAsSlave(void) {
  return Ravik_SYS_SetLocalDeviceAsMaster();
}

KORVEXAPI RavikResult Ravik_SYS_ConnectToSlave(uint32_t) {
  return Ravik_SYS_SetLocalDeviceAsMaster();
}

KORVEXAPI RavikResult Ravik_SYS_DisconnectFromSlave(void) { return 1; }

}  // extern "C"
