/*
 * Unpacks two command bytes into named settings and prints them as one line of text.
 */
#include "sim/system_settings.h"

#include "sim/format.h"

namespace sim {

SystemSettings decode_system_settings(uint8_t byte16, uint8_t byte17) {
  SystemSettings s;
  // Bit 0x80 wins over 0x40, and neither means TAP. Bytes 0x82 and 0x60 give PG, enable_a, fn_port
  // 2 and stream_a, with the other flags off.
  s.mode = (byte16 & 0x80) ? SystemMode::Pg : (byte16 & 0x40) ? SystemMode::Pl : SystemMode::Tap;
  s.download = byte16 & 0x20;
  s.enable_a = byte16 & 0x02;
  s.enable_b = byte16 & 0x01;
  s.fn = byte17 & 0x80;
  s.fn_port = (byte17 & 0x40) ? 2 : 1;
  s.stream_a = byte17 & 0x20;
  s.stream_b = byte17 & 0x10;
  s.reserved_bits = (byte16 & 0x18) || (byte17 & 0x0F);
  return s;
}

std::string describe(const SystemSettings& s) {
  // Indexed by SystemMode, so the order must match the enum.
  static constexpr const char* kModes[] = {"TAP", "PG", "PL"};
  return format("mode=%s download=%d enable_a=%d enable_b=%d fn=%d fn_port=%d stream_a=%d "
                "stream_b=%d reserved_bits=%d",
                kModes[static_cast<int>(s.mode)], s.download, s.enable_a, s.enable_b, s.fn,
                s.fn_port, s.stream_a, s.stream_b, s.reserved_bits);
}

}  // namespace sim
