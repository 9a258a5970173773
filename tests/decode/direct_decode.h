#pragma once
// One decoder run on its own, for decoders whose caller is not built yet or not of interest:
// its title becomes top-level node 3 behind three placeholder layers, with first field 0.

#include <cstdint>
#include <string>

#include "decode/core/decoder.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

namespace decodetest {

inline std::string DirectDecodeDump(decode::ProtocolDecoder decoder, const Bytes& frame,
                                    uint64_t offset, uint32_t extra = 0) {
  decode::DecodeModel model;
  for (const char* placeholder : {"FRAME", "ETHERNET", "INTERNET"}) model.AddTopLevel(placeholder);
  const decode::FrameReader reader(frame);
  decode::DecodeState state;
  decoder({reader, model, state, offset, 3, 0, extra});
  const std::string dump = DumpOf(model, true);
  return dump.substr(dump.find("INTERNET\t-\n") + 11);
}

}  // namespace decodetest
