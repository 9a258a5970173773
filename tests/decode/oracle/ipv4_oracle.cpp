// The IPv4 and ICMP layers against tshark's ip and icmp dissections.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

// A row gives our label, tshark's field, the kind of value, whether the byte ranges must agree
// too, and the scale tshark's number is multiplied by. The fragment offset needs that scale:
// tshark counts units of eight bytes and our line shows bytes, so 185 there must read 1480 here.
const OracleTable kIpv4 = {
    .tsharkProto = "ip",
    .layerTitles = {"INTERNET"},
    .fields =
        {
            {"Version                       : ", "ip.version"},
            {"Length                        : ", "ip.hdr_len"},
            {"Differentiated Services Field : ", "ip.dsfield"},
            {"Total Length                  : ", "ip.len"},
            {"Identification                : ", "ip.id"},
            // tshark places the three flag bits in byte 6 alone; ours covers both bytes.
            {"Flags                         : ", "ip.flags", OracleValue::kNumber, false},
            {"Fragment Offset               : ", "ip.frag_offset", OracleValue::kNumber, true, 8},
            {"Time To Live                  : ", "ip.ttl"},
            {"Protocol                      : ", "ip.proto"},
            {"Header Checksum               : ", "ip.checksum"},
            {"Source                        : ", "ip.src", OracleValue::kText},
            {"Destination                   : ", "ip.dst", OracleValue::kText},
        },
    .skipped =
        {
            {"ip.tos", "the DS byte is compared as ip.dsfield"},
            {"ip.addr", "the same bytes as ip.src and ip.dst"},
            {"ip.src_host", "names are not resolved"},
            {"ip.dst_host", "names are not resolved"},
            {"ip.host", "names are not resolved"},
            {"ip.checksum_calculated", "the checksum is shown as stored, never verified"},
            {"ip.nop", "the options are one line of their count"},
            {"ip.fragment", "fragments are not reassembled"},
            {"ip.reassembled_in", "fragments are not reassembled"},
        },
};

const OracleTable kIcmp = {
    .tsharkProto = "icmp",
    .layerTitles = {"ICMP ( Internet Control Message Protocol )"},
    .fields =
        {
            {"Type               : ", "icmp.type"},
            {"Code               : ", "icmp.code"},
            {"CheckSum           : ", "icmp.checksum"},
            {"Identifier         : ", "icmp.ident"},
            {"Sequence Number    : ", "icmp.seq"},
        },
    .skipped =
        {
            {"icmp.ident_le", "the identifier is shown in network order only"},
            {"icmp.seq_le", "the sequence number is shown in network order only"},
            {"icmp.mtu", "the rest of a message is not shown"},
            {"icmp.pointer", "the rest of a message is not shown"},
            {"icmp.redir_gw", "the rest of a message is not shown"},
            {"icmp.unused", "the rest of a message is not shown"},
            {"icmp.resp_in", "requests and replies are not matched"},
            {"icmp.resp_to", "requests and replies are not matched"},
        },
};

// The distribution draws int because the standard does not define it for byte-sized types; the
// bounds 0 to 255 make the cast lossless. Each call advances the caller's generator, so adding or
// reordering calls changes all the frames built after it.
Bytes RandomBytes(std::mt19937& random, size_t count) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
  return bytes;
}

// CompareWithTshark does not read the skipped lists, so a misspelled name there shows up only
// here. Comparing with an empty vector makes a failure print the unknown names.
TEST(Ipv4Oracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kIpv4), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(kIcmp), std::vector<std::string>{});
}

TEST(Ipv4Oracle, EdgeAndRandomHeadersMatch) {
  std::mt19937 random(20'261'226);
  // Cases the random loop may not hit: 0x20B9 is the more-fragments bit with offset 0xB9 (185
  // units, 1480 bytes), 0x4000 is don't-fragment alone, and 0x46 is a six-word header whose extra
  // word is the four option bytes.
  std::vector<Bytes> frames = {
      Ipv4Frame(Ipv4Header().Ds(0xB8).Flags(0x20B9).Protocol(1), Bytes(8, 0)),
      Ipv4Frame(Ipv4Header().Flags(0x4000).Protocol(255), Bytes(4, 0)),
      Ipv4Frame(Ipv4Header().First(0x46).Protocol(17).Options({1, 1, 1, 0}), Bytes(8, 0)),
  };
  const uint8_t protocols[] = {1, 2, 6, 17, 47, 89, 132, 255};
  for (int i = 0; i < 300; ++i) {
    const Bytes head = RandomBytes(random, 6);
    // The header length nibble and the option bytes must grow together, or the payload would start
    // at the wrong byte. For head[0] = 200 the remainder is 2, which gives a first byte of 0x47
    // and eight option bytes, a 28-byte header.
    const size_t optionWords = static_cast<size_t>(head[0] % 3);
    // The 0x7F mask keeps the reserved top flag bit at 0, while the other two flags and the offset
    // stay random: 0xFF and 0x34 become 0x7F34.
    Ipv4Header ip = Ipv4Header()
                        .First(static_cast<uint8_t>(0x45 + optionWords))
                        .Ds(head[1])
                        .Flags(static_cast<uint16_t>((head[2] & 0x7F) << 8 | head[3]))
                        .Protocol(protocols[head[4] % std::size(protocols)])
                        .Options(Bytes(4 * optionWords, 1));
    frames.push_back(Ipv4Frame(ip, RandomBytes(random, 4 + head[5] % 40)));
  }
  for (const std::string& fault : CompareWithTshark(kIpv4, frames)) ADD_FAILURE() << fault;
}

TEST(Ipv4Oracle, IcmpMessagesMatch) {
  std::mt19937 random(3'376);
  // tshark shows an identifier and sequence for the timestamp, information and mask types too
  // (13 to 18); this decoder for echoes only, so those types are left to the case tables.
  const uint8_t types[] = {0, 8, 3, 4, 5, 9, 10, 11, 12, 30, 40, 19, 200};
  std::vector<Bytes> frames;
  for (int i = 0; i < 200; ++i) {
    // Eight bytes is the least that holds the type, code, checksum, identifier and sequence
    // number; the lengths run from 8 to 37. The checksum bytes stay random, as both sides are
    // compared on the stored value.
    Bytes message = RandomBytes(random, 8 + static_cast<size_t>(i % 30));
    // Taking the types in turn rather than at random gives each of the 13 at least 15 of the 200
    // messages.
    message[0] = types[static_cast<size_t>(i) % std::size(types)];
    // A random code is mostly above the assigned ones, so every third message has it folded into 0
    // to 16; 90 becomes 5. As 3 and 13 share no factor, each type gets both folded and unfolded
    // codes.
    if (i % 3 == 0) message[1] = static_cast<uint8_t>(message[1] % 17);
    frames.push_back(Ipv4Frame(1, message));
  }
  for (const std::string& fault : CompareWithTshark(kIcmp, frames)) ADD_FAILURE() << fault;
}

}  // namespace
