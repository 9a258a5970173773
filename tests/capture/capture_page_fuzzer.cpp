// A page row's texts from any frame text and length, and a Type cell from any .typ line.
#include "capture/capture_page_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto length = static_cast<uint16_t>(data[0] << 8 | data[1]);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const capture::EncPageRow row = capture::PageRowOfFrame(text, length);
  if (row.da.size() > 18 || row.sa.size() > 18 || row.length != length) std::abort();
  if (row.da.size() + row.sa.size() + row.data.size() > text.size()) std::abort();
  (void)capture::TypeCellText(text);
  return 0;
}
