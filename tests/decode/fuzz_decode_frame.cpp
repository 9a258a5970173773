// The whole decode chain on hostile frame text: DecodeFrame reads a heap copy of exactly the
// input's length, so any read past it is caught; then the model must keep every invariant, and
// decoding the same text again must dump the same (the first decode went into a model still
// holding the input before, so anything Clear leaves behind shows).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::unique_ptr<char[]> text(new char[size]);
  if (size != 0) std::memcpy(text.get(), data, size);
  const std::string_view frame(text.get(), size);

  // Kept from input to input, so leftovers of the decode before would show.
  static decode::DecodeModel used;
  decode::DecodeFrame(frame, used);
  for (const std::string& fault : decodetest::ModelInvariantFaults(used)) {
    std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
    std::abort();
  }
  const std::string first = decodetest::DumpOf(used, true);
  decode::DecodeFrame(frame, used);
  if (decodetest::DumpOf(used, true) != first) {
    std::fprintf(stderr, "a second decode of the same frame dumps differently\n");
    std::abort();
  }
  return 0;
}
