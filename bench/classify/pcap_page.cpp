/*
 * Writes a 24-byte file header, then a 16-byte record header and the raw bytes for each frame. Two
 * small helpers put integers out just as they lie in memory.
 */
#include "bench/classify/pcap_page.h"

#include <cstdio>
#include <memory>

namespace {

void PutU32(std::FILE* f, uint32_t v) { std::fwrite(&v, sizeof v, 1, f); }
void PutU16(std::FILE* f, uint16_t v) { std::fwrite(&v, sizeof v, 1, f); }

}  // namespace

bool WritePcap(const std::string& path, const std::vector<std::vector<uint8_t>>& frames) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  std::FILE* f = file.get();
  // Host byte order, which the magic number tells the reader.
  PutU32(f, 0xA1B2C3D4);
  PutU16(f, 2);
  PutU16(f, 4);
  PutU32(f, 0);      // time zone
  PutU32(f, 0);      // time stamp accuracy
  PutU32(f, 65535);  // snapshot length
  PutU32(f, 1);      // Ethernet
  uint32_t microseconds = 0;
  for (const auto& frame : frames) {
    const auto length = static_cast<uint32_t>(frame.size());
    PutU32(f, 1);
    PutU32(f, microseconds += 100);
    // Captured length and original length; they are equal because no frame is cut short.
    PutU32(f, length);
    PutU32(f, length);
    std::fwrite(frame.data(), 1, frame.size(), f);
  }
  // The stream's error flag stays set, so this one test stands for the fwrite calls above.
  return std::ferror(f) == 0;
}
