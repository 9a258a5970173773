// libFuzzer target: any bytes as a capture file joined by the merge, once as the first input
// and once behind a sound file of another date and time unit.
#include "capfile/encio.h"
#include "tests/capfile/enc_testkit.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void put(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Signature, version record (major 4, 2006-01-14, 1 us ticks), one frame, end record.
constexpr uint8_t kSoundFile[] = {
    'T', 'R', 'S', 'N', 'I', 'F', 'F', ' ', 'd', 'a', 't', 'a', ' ', ' ', ' ', ' ', 0x1A,
    0x01, 0x00, 0x12, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2E, 0x34,
    0x04, 0x01, 0x01, 0x05, 0, 0, 0, 0, 0, 0,
    0x04, 0x00, 0x12, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x01,
    0x04, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF,
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh folder each time: libFuzzer ends without running exit handlers.
  const enctest::TempDir work;
  const fs::path& dir = work.path();
  const std::string folder = dir.string() + "/";
  put(dir / "a_1.enc", data, size);
  put(dir / "b_1.enc", kSoundFile, sizeof kSoundFile);
  put(dir / "b_2.enc", data, size);
  for (const char* prefix : {"a_", "b_"}) {
    const int32_t result = MergeEncFile(folder, prefix, (dir / "out").string());
    if (result != 0 && result != 1) std::abort();
  }
  return 0;
}
