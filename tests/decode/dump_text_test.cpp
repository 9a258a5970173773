/*
 * Checks the text form of a decoded model, which other decoder tests compare against. One test
 * escapes a few chosen bytes, one dumps a small hand-built tree with ranges, slots and an offset
 * query, and the last compares the escaping with a plain byte-by-byte version for every byte
 * value.
 */
#include "decode/core/dump_text.h"
#include "decode/core/field_text.h"

#include <gtest/gtest.h>

namespace {

using namespace decode;

TEST(DumpText, EscapesBackslashesAndControlBytes) {
  // The explicit length 10 keeps the final zero byte, which a plain C string would lose.
  EXPECT_EQ(EscapeDumpText(std::string("a\\b\x01\x1F \x7E\x7F\xC3\0", 10)),
            "a\\\\b\\x01\\x1F ~\\x7F\\xC3\\x00");
}

TEST(DumpText, NodesInPreOrderWithPathsRangesAndSlots) {
  DecodeModel model;
  const NodeId frame = model.AddTopLevel("FRAME");
  model.AddChild(frame, "child");
  const NodeId title = model.AddTopLevel("T\tab");
  const NodeId field = model.AddChild(title, "field");
  const NodeId sub = model.AddChild(field, "sub");
  const NodeId deep = model.AddChild(sub, "deep");
  model.AddChild(title, "second");
  model.SetLayerNode(1, title);
  model.SetLayerRange(1, {0, 4});
  model.SetFieldRange(1, 0, {1, 2});
  model.SetSubRange(1, 0, 0, {1, 2});
  model.SetFieldNode(0, field);
  model.SetCount(1);
  EXPECT_EQ(NodePath(model, deep), "1/0/0/0");
  EXPECT_EQ(NodePath(model, title), "1");
  std::string out;
  // Byte 1 lies in both "field" and "sub", yet the answer is the field, path 1/0. Nodes that were
  // given no range print "-".
  AppendDump(model, {.ranges = true, .at = 1}, out);
  EXPECT_EQ(out, "FRAME\t-\n"
                 "  child\t-\n"
                 "T\\x09ab\t[0,4) L=1\n"
                 "  field\t[1,2) #0\n"
                 "    sub\t[1,2)\n"
                 "      deep\t-\n"
                 "  second\t-\n"
                 "count=1\n"
                 "at 1: 1/0\tfield\n");
}

}  // namespace

namespace {

// Every byte value at every place of an eight-byte word, against the escape rule byte by byte.
TEST(DumpText, EscapesEveryByteWhereverItStands) {
  const auto byByte = [](std::string_view text) {
    std::string out;
    for (const char c : text) {
      // Without the cast a signed char such as 0xC3 would be negative, and HexText, which never
      // cuts digits, would print its sign extension.
      const auto code = static_cast<uint8_t>(c);
      if (c == '\\') {
        out += "\\\\";
      } else if (code < 0x20 || code >= 0x7F) {
        out += "\\x" + decode::HexText(code, 2);
      } else {
        out.push_back(c);
      }
    }
    return out;
  };
  for (int value = 0; value < 256; ++value) {
    for (size_t place = 0; place < 17; ++place) {
      // Seventeen characters are two eight-byte words and one left over, so the changed byte also
      // stands in a tail shorter than a word.
      std::string text(17, 'a');
      text[place] = static_cast<char>(value);
      EXPECT_EQ(decode::EscapeDumpText(text), byByte(text)) << value << " at " << place;
    }
  }
}

}  // namespace
