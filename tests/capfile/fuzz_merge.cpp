// libFuzzer target: any bytes as a capture file joined by the merge, once as the first input
// and once behind a sound file of another date and time unit. The join works on the bytes the
// merge reads from its files; the listing and the file reading are the merge test's.
#include "capfile/enc_join.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>

namespace {

// Signature, version record (major 4, 2006-01-14, 1 us ticks), one frame, end record.
constexpr uint8_t kSoundFile[] = {
    'T',  'R',  'S',  'N',  'I',  'F',  'F',  ' ',  'd',  'a',  't',  'a',  ' ',  ' ',  ' ',
    ' ',  0x1A, 0x01, 0x00, 0x12, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2E,
    0x34, 0x04, 0x01, 0x01, 0x05, 0,    0,    0,    0,    0,    0,    0x04, 0x00, 0x12, 0x00,
    0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x01, 0x04, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00,
    0x00, 0xDE, 0xAD, 0xBE, 0xEF, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

void Join(std::initializer_list<std::span<const uint8_t>> files) {
  encio::EncJoin join;
  bool taken = false;
  for (const std::span<const uint8_t> file : files) {
    if (!join.append(file)) break;
    taken = true;
  }
  // Output exactly when a file was taken.
  if (join.finish().has_value() != taken) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  Join({input});
  Join({std::span<const uint8_t>(kSoundFile), input});
  return 0;
}
