/*
 * Pins the lookup rule of the dispatch tables and the contents of the real ones. A small hand-made
 * table shows how a key is resolved, then the real tables are checked for size, sample rows,
 * unique keys and keys that must be absent. FindDecoder gives the decoder alone, while FindEntry
 * gives the whole row, needed where the extra value matters.
 */
#include "decode/core/dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "decode/core/decoders.h"

namespace {

using namespace decode;

TEST(Dispatch, FirstRowWithTheKeyWins) {
  static constexpr DispatchEntry kTable[] = {{5, DecodeARP}, {7, DecodeTCP, 1}, {5, DecodeUDP}};
  EXPECT_EQ(FindDecoder(kTable, 5), DecodeARP);
  EXPECT_EQ(FindEntry(kTable, 7)->extra, 1u);
  EXPECT_EQ(FindDecoder(kTable, 6), nullptr);
  EXPECT_EQ(FindEntry(kTable, 6), nullptr);
}

TEST(Dispatch, TablesHoldTheirRows) {
  struct Case {
    std::span<const DispatchEntry> table;
    size_t rows;
    uint32_t key;
    ProtocolDecoder decoder;
    uint32_t extra;
  };
  // The same key may lead elsewhere in another table: 54 is DecodeNARP in one and DecodeNHRP in
  // the next, and 53 is DecodeDNS with extra 1 for TCP but 0 for UDP.
  const Case cases[] = {
      {EtherTypeDecoders(), 11, 0x8100, DecodeVLAN, 0},
      {IpProtocolDecoders(), 27, 108, DecodeIPPCP, 0},
      {IpProtocolDecoders(), 27, 54, DecodeNARP, 0},
      {IpipProtocolDecoders(), 26, 108, DecodeIPPCP, 0},
      {IpipProtocolDecoders(), 26, 54, DecodeNHRP, 0},
      {IpipProtocolDecoders(), 26, 55, DecodeMobile, 0},
      {TcpPortDecoders(), 26, 21, DecodeFTP, 1},
      {TcpPortDecoders(), 26, 110, DecodePOP3, 1},
      {TcpPortDecoders(), 26, 53, DecodeDNS, 1},
      {UdpPortDecoders(), 32, 53, DecodeDNS, 0},
      {TcpPortDecoders(), 26, 49, DecodeTACACSPlus, 0},
      {UdpPortDecoders(), 32, 49, DecodeTACACS, 0},
      {UdpPortDecoders(), 32, 434, DecodeMobileIP, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.size(), c.rows);
    const DispatchEntry* entry = FindEntry(c.table, c.key);
    ASSERT_NE(entry, nullptr) << c.key;
    EXPECT_EQ(entry->decoder, c.decoder) << c.key;
    EXPECT_EQ(entry->extra, c.extra) << c.key;
    std::set<uint32_t> keys;
    // The first row with a key wins, so a later duplicate could not be reached; insert reports it
    // by returning false.
    for (const DispatchEntry& row : c.table) EXPECT_TRUE(keys.insert(row.key).second) << row.key;
  }
  for (uint32_t missing : {58u, 67u, 135u}) {
    EXPECT_EQ(FindDecoder(IpipProtocolDecoders(), missing), nullptr);
  }
  EXPECT_EQ(FindDecoder(IpProtocolDecoders(), 67), nullptr);
  EXPECT_EQ(FindDecoder(UdpPortDecoders(), 137), nullptr);
  EXPECT_EQ(FindDecoder(TcpPortDecoders(), 8080), nullptr);
}

}  // namespace
