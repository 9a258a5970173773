// S-record files come from anywhere: the reader keeps to its limit and never reads past a line,
// whatever the text and however it is cut into chunks.
#include "pkteditor/srecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t limit = size ? data[0] % 64 : 0;
  const pkteditor::SrecordData whole = pkteditor::ReadSrecordText(text, limit);
  if (whole.bytes.size() > limit) std::abort();
  // Fed in pieces the reader gives the same.
  pkteditor::SrecordReader pieces(limit);
  for (std::size_t at = 0; at < size; at += 7) pieces.Feed(text.substr(at, 7));
  const pkteditor::SrecordData fed = pieces.Finish();
  if (fed.bytes != whole.bytes || fed.more != whole.more || fed.data_records != whole.data_records)
    std::abort();
  // And names the same first bad line.
  if (fed.fault.has_value() != whole.fault.has_value()) std::abort();
  if (fed.fault && (fed.fault->line != whole.fault->line || fed.fault->kind != whole.fault->kind))
    std::abort();
  return 0;
}
