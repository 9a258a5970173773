// A capture page's files from any bytes: the .dts/.typ lines stay within a page, and the .enc
// page reader with its report takes any file.
#include "capture/capture_page_files.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = capture::PageLinesOfText(bytes);
  if (lines.size() > capture::kMaxPageFrames) std::abort();
  for (const std::string& line : lines) {
    if (line.size() > capture::kMaxPageLineBytes) std::abort();
    (void)capture::TypeCellText(line);
  }
  static const std::string file = "/tmp/page_files_fuzzer-" + std::to_string(::getpid()) + ".enc";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(size));
  const auto page = capture::ReadEncPage(file);
  if (!page || page->rows.size() > capture::kMaxPageFrames) std::abort();
  const auto report = capture::EncPageDamageText(file, *page, lines.size());
  if (report && report->size() > 1000) std::abort();
  std::remove(file.c_str());
  return 0;
}
