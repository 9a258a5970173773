// A tally file of any content, then one frame's two keys counted into it.
#include "app/core/station_tally.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string folder;
std::string path;
void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-tally-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern then names a folder of this process's own.
  if (!mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  path = folder + "/MAC.txt";
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opening with wb empties the file, so nothing counted for the last input remains.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const uint8_t mac[12] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  StationTally tally;
  tally.Count(path, TallyKey(mac, 6), TallyKey(mac + 6, 6));
  // The second call passes the same key twice, on the file the first call has already been given.
  tally.Count(path, TallyKey(mac + 6, 6), TallyKey(mac + 6, 6));
  return 0;
}
