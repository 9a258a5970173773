#pragma once
// The tester's system settings as command 0x8018 carries them in its bytes 16 and 17.

#include <cstdint>
#include <string>

namespace sim {

enum class SystemMode { Tap, Pg, Pl };

struct SystemSettings {
  SystemMode mode = SystemMode::Tap;
  bool download = false;
  bool enable_a = true;
  bool enable_b = true;
  bool fn = false;
  int fn_port = 1;
  bool stream_a = false;
  bool stream_b = false;
  bool reserved_bits = false;  // a bit that is always 0 was set
};

SystemSettings decode_system_settings(uint8_t byte16, uint8_t byte17);
// "mode=PG download=0 enable_a=1 ..." as the control socket reports it.
std::string describe(const SystemSettings& settings);

}  // namespace sim
