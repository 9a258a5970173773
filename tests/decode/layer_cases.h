#pragma once
// Case tables for one decoder called directly on a header laid behind two stand-in layers
// with ranged lines, the way a decoder is called from the layer before it: offset 34, layer 3,
// first field 4 (the stand-ins take FieldNodes 0 to 3, so a count of F + n shows as such).
// Gives the dump lines from the decoder's title on and checks the model's invariants.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "decode/core/decoder.h"
#include "decode/core/layer_builder.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

namespace decodetest {

inline constexpr uint64_t kDirectOffset = 34;
inline constexpr int32_t kDirectLayer = 3;
inline constexpr int32_t kDirectFirstField = 4;

class DirectDecode {
 public:
  // The dump lines (ranges shown) of the decoder's layer and after, with the count line last.
  std::vector<std::string> Lines(decode::ProtocolDecoder decoder, const Bytes& header) {
    model_.Clear();
    std::vector<uint8_t>& bytes = model_.FrameBytes();
    bytes.assign(kDirectOffset, 0xEE);
    bytes.insert(bytes.end(), header.begin(), header.end());
    const decode::FrameReader frame(bytes);
    decode::DecodeState state;
    model_.AddTopLevel("FRAME");
    AddStandIns(frame, state);
    decoder(decode::DecodeCall{frame, model_, state, kDirectOffset, kDirectLayer, kDirectFirstField,
                               0});
    for (const std::string& fault : ModelInvariantFaults(model_)) ADD_FAILURE() << fault;
    return LayerLines();
  }

  const decode::DecodeModel& Model() const { return model_; }

 private:
  void AddStandIns(const decode::FrameReader& frame, decode::DecodeState& state) {
    decode::LayerBuilder link(decode::DecodeCall{frame, model_, state, 0, 1, 0, 0}, "LINK");
    link.AddField("a", {0, 6});
    link.AddField("b", {6, 12});
    link.AddField("c", {12, 14});
    link.SetLayerEnd(14);
    decode::LayerBuilder network(decode::DecodeCall{frame, model_, state, 14, 2, 3, 0}, "NETWORK");
    network.AddField("d", {14, kDirectOffset});
    network.SetLayerStart(14);
    network.SetLayerEnd(kDirectOffset);
    network.WriteCount();
  }

  std::vector<std::string> LayerLines() const {
    std::istringstream dump(DumpOf(model_, true));
    std::vector<std::string> lines;
    bool inLayer = false;
    for (std::string line; std::getline(dump, line);) {
      inLayer = inLayer || line.starts_with(model_.Text(model_.TopLevel(kDirectLayer)));
      if (inLayer) lines.push_back(line);
    }
    return lines;
  }

  decode::DecodeModel model_;
};

// The parts one after the other (header bytes, expected lines).
template <typename T>
std::vector<T> Joined(std::initializer_list<std::vector<T>> parts) {
  std::vector<T> joined;
  for (const std::vector<T>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// One decoder on one header: the whole lines expected from its title on, the count line last.
struct LayerCase {
  std::string name;
  decode::ProtocolDecoder decoder;
  Bytes header;
  std::vector<std::string> lines;
};

// Runs each case; every decoder here records its layer start before its size test.
inline void ExpectLayerCases(const std::vector<LayerCase>& cases) {
  DirectDecode direct;
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(direct.Lines(c.decoder, c.header), c.lines);
    EXPECT_EQ(direct.Model().LayerRange(kDirectLayer).start, kDirectOffset);
  }
}

}  // namespace decodetest
