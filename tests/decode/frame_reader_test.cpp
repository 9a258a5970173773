/*
 * Reads short byte arrays through FrameReader and pins the integers that come back. A flag picks
 * the byte order, bytes past the end count as zero, and offsets near the 64-bit limit must not
 * wrap. Each test builds its own bytes and shares nothing with the others.
 */
#include "decode/core/frame_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using decode::FrameReader;
using decode::kLittleEndian;
using decode::kNetworkOrder;

TEST(FrameReader, FieldReadersFollowTheOrderFlag) {
  const std::vector<uint8_t> bytes = {0x81, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0x01, 0x02, 0x03, 0x04, 0x05};
  const FrameReader frame(bytes);
  EXPECT_EQ(frame.ReadField16(0, kNetworkOrder), 33'024u);
  EXPECT_EQ(frame.ReadField16(0, kLittleEndian), 129u);
  // A flag that is neither order, such as 2 here or -1 below, yields 0 instead of falling back to
  // one of them.
  EXPECT_EQ(frame.ReadField16(0, 2), 0u);
  EXPECT_EQ(frame.ReadField32(2, kNetworkOrder), 4'294'967'295u);
  EXPECT_EQ(frame.ReadField40(6, kNetworkOrder), 4'328'719'365u);
  EXPECT_EQ(frame.ReadField40(6, kLittleEndian), 21'542'142'465u);
  EXPECT_EQ(frame.ReadField24(6, kNetworkOrder), 0x010203u);
  EXPECT_EQ(frame.ReadField24(6, kLittleEndian), 0x030201u);
  EXPECT_EQ(frame.ReadField40(6, -1), 0u);
}

TEST(FrameReader, BytesPastTheEndReadAsZero) {
  const std::vector<uint8_t> bytes = {0xAB, 0xCD, 0xEF};
  const FrameReader frame(std::span<const uint8_t>(bytes).first(2));
  EXPECT_EQ(frame.Read16(0), 0xABCDu);
  EXPECT_EQ(frame.Read16(1), 0xCD00u);  // the third byte lies outside the frame
  EXPECT_EQ(frame.Read32(1), 0xCD000000u);
  EXPECT_EQ(frame.Byte(2), 0u);
  EXPECT_EQ(frame.ReadField16(1, kLittleEndian), 0x00CDu);
}

TEST(FrameReader, OffsetsNearTheTopNeverWrapIntoTheFrame) {
  const std::vector<uint8_t> bytes = {0x11, 0x22, 0x33, 0x44, 0x55};
  const FrameReader frame(bytes);
  const uint64_t top = std::numeric_limits<uint64_t>::max();
  // The third byte would sit at top + 1, which wraps to 0; an unchecked sum would pick up 0x11,
  // 0x22 and 0x33.
  EXPECT_EQ(frame.Read40(top - 1), 0u);
  EXPECT_EQ(frame.Read32(top), 0u);
  EXPECT_EQ(frame.ReadField40(top - 2, kLittleEndian), 0u);
  // top + 2 wraps to 1, which a plain comparison with the size 5 would accept.
  EXPECT_FALSE(frame.Fits(top, 2));
  EXPECT_FALSE(frame.Fits(2, top));
  EXPECT_TRUE(frame.Fits(5, 0));
  EXPECT_TRUE(frame.Fits(1, 4));
  EXPECT_FALSE(frame.Fits(1, 5));
}

}  // namespace
