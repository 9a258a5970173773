// IP in IP and the leaf decoders above IPv4 against tshark: inner ip, sctp, icmpv6, ipcomp,
// igrp, vrrp, rsvp and pgm. ST, SDRP and MTP have no tshark dissector; NARP's protocol number
// is read by tshark as NHRP, another layout: those are left to the case tables.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/oracle/seeded_bytes.h"

namespace {

using namespace decodetest;

void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Lets a test write its table inline with a single layer title. Leaving out the skip list states
// that every field tshark reports for the layer is expected to have a line.
OracleTable Table(std::string proto, std::string title, std::vector<OracleField> fields,
                  std::vector<SkippedField> skipped = {}) {
  return {.tsharkProto = std::move(proto),
          .layerTitles = {std::move(title)},
          .fields = std::move(fields),
          .skipped = std::move(skipped)};
}

// Checks the field names before the frames, so the tests here need no separate name test.
// EXPECT_EQ does not stop the test, and the frames are still compared after a bad name.
void Compare(const OracleTable& table, const std::vector<Bytes>& frames) {
  EXPECT_EQ(UnknownTsharkFields(table), std::vector<std::string>{});
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

// The outer header and the inner one share tshark's ip fields; the outer's fragment offset is
// kept 0 since the inner's is shown unscaled.
TEST(IpPayloadOracle, InnerIpv4Header) {
  // Both titles feed one list, because tshark reports the outer and the inner header under the
  // same field names.
  const OracleTable table = {
      .tsharkProto = "ip",
      .layerTitles = {"INTERNET", "IPIP"},
      .fields =
          {
              {"Version                       : ", "ip.version"},
              {"Length                        : ", "ip.hdr_len"},
              {"Differentiated Services Field : ", "ip.dsfield"},
              {"Total Length                  : ", "ip.len"},
              {"Identification                : ", "ip.id"},
              {"Fragment Offset               : ", "ip.frag_offset"},
              {"Time To Live                  : ", "ip.ttl"},
              {"Protocol                      : ", "ip.proto"},
              {"Header Checksum               : ", "ip.checksum"},
              {"Source                        : ", "ip.src", OracleValue::kText},
              {"Destination                   : ", "ip.dst", OracleValue::kText},
          },
      .skipped = {{"ip.flags", "the inner header's flags value is the word's top nibble; its "
                               "Don't Fragments and More Fragments lines are in the case tables"}},
  };
  SeededBytes random(4'004);
  std::vector<Bytes> frames;
  for (int i = 0; i < 120; ++i) {
    // The random bytes include the flags and fragment offset, the identification and the checksum.
    // Version, length and protocol are then fixed so that the header can be read as a whole.
    Bytes inner = random.Some(20);
    // Version 4 and a header of five 32-bit words, which is the 20 bytes drawn above. A random low
    // nibble would announce options or a header that is too short.
    inner[0] = 0x45;
    inner[9] = i % 2 == 0 ? 255 : 17;  // no further tunnel: tshark stops at random bytes
    // 8 to 27 bytes, so that a payload marked as UDP has at least a full UDP header.
    const Bytes rest = random.Some(8 + static_cast<size_t>(i % 20));
    // The inner total length has to agree with the bytes that follow: 20 + 8 = 28 in the first
    // round and 47 at most, written high byte first.
    const size_t total = 20 + rest.size();
    inner[2] = static_cast<uint8_t>(total >> 8);
    inner[3] = static_cast<uint8_t>(total);
    Bytes payload = inner;
    Append(payload, rest);
    frames.push_back(Ipv4Frame(4, payload));
  }
  Compare(table, frames);
}

TEST(IpPayloadOracle, SctpIcmpv6AndIpcomp) {
  // The three protocols draw from one generator in turn, so a change to the SCTP packets also
  // changes the bytes of the other two.
  SeededBytes random(132);
  std::vector<Bytes> sctp, icmpv6, ipcomp;
  for (int i = 0; i < 60; ++i) {
    // The 12 bytes are the SCTP common header: two ports, the verification tag and the checksum.
    Bytes packet = random.Some(12);
    // One chunk with type 0 to 15 and length 4. The length counts the chunk's own header, so the
    // chunk is empty and ends with the packet.
    Append(packet, {static_cast<uint8_t>(i % 16), random.Byte(), 0, 4});
    sctp.push_back(Ipv4Frame(132, packet));
    // 4 to 15 bytes. Four is exactly type, code and checksum, so the shortest message ends right
    // behind the last line compared.
    icmpv6.push_back(Ipv4Frame(58, random.Some(4 + static_cast<size_t>(i % 12))));
    ipcomp.push_back(Ipv4Frame(108, random.Some(4 + static_cast<size_t>(i % 12))));
  }
  // tshark sees the first chunk's fields under its own chunk tree; ours are sub-lines of
  // "Chunk", which the harness does not read.
  Compare(Table("sctp", "SCTP ( Stream Control Transmission Protocol )",
                {{"Source Port          : ", "sctp.srcport"},
                 {"Destination Port     : ", "sctp.dstport"},
                 {"Verification Tag     : ", "sctp.verification_tag"},
                 {"Checksum             : ", "sctp.checksum"}},
                {{"sctp.chunk_type", "a sub-line of the Chunk line; case tables"},
                 {"sctp.chunk_flags", "a sub-line of the Chunk line; case tables"},
                 {"sctp.chunk_length", "a sub-line of the Chunk line; case tables"}}),
          sctp);
  Compare(Table("icmpv6", "ICMPv6 ( Internet Control Message Protocol for IPv6)",
                {{"Type               : ", "icmpv6.type"},
                 {"Code               : ", "icmpv6.code"},
                 {"CheckSum           : ", "icmpv6.checksum"}}),
          icmpv6);
  Compare(Table("ipcomp", "IPPCP ( IP Payload Compression Protocol )",
                {{"Next Header          : ", "ipcomp.next_header"},
                 {"Flags                : ", "ipcomp.flags"},
                 {"CPI                  : ", "ipcomp.cpi"}}),
          ipcomp);
}

TEST(IpPayloadOracle, IgrpVrrpRsvpAndPgm) {
  SeededBytes random(9'112);
  std::vector<Bytes> igrp, vrrp, rsvp, pgm;
  for (int i = 0; i < 60; ++i) {
    // IGRP with as many 14-byte routes as its counts say, so tshark reads the whole header.
    const uint8_t interior = static_cast<uint8_t>(i % 3), system = static_cast<uint8_t>(i % 2),
                  exterior = static_cast<uint8_t>((i / 2) % 2);
    // The first byte holds version 1 in its high half and the opcode, 1 or 2, in its low half, so
    // it is 0x11 or 0x12. Each route count takes two bytes with the high one 0.
    Bytes header = {static_cast<uint8_t>(0x10 | (1 + i % 2)),
                    random.Byte(),
                    random.Byte(),
                    random.Byte(),
                    0,
                    interior,
                    0,
                    system,
                    0,
                    exterior,
                    random.Byte(),
                    random.Byte()};
    // At i = 11 the counts are 2, 1 and 1, which makes 56 bytes of routes; at i = 0 they are all 0
    // and the 12-byte header stands alone.
    Append(header, random.Some(14u * (interior + system + exterior)));
    igrp.push_back(Ipv4Frame(9, header));

    const uint8_t count = static_cast<uint8_t>(i % 4);
    // 0x21 is version 2 and type 1, an advertisement. The count in byte 3 says how many 4-byte
    // addresses follow the 8-byte header.
    Bytes advertisement = {0x21,          random.Byte(), random.Byte(), count,
                           random.Byte(), random.Byte(), random.Byte(), random.Byte()};
    // The addresses come first and 12 bytes are left over, so a count of 0 still gives 8 + 12 = 20
    // bytes and a count of 3 gives 32.
    Append(advertisement, random.Some(4u * count + 12));  // this decoder asks for 20 bytes
    vrrp.push_back(Ipv4Frame(112, advertisement));

    // Version 1 with flags 0, and message types 1 to 20. The length is 8, the header alone, so no
    // objects are announced that the packet lacks.
    Bytes message = {
        0x10, static_cast<uint8_t>(1 + i % 20), random.Byte(), random.Byte(), random.Byte(), 0, 0,
        8};
    rsvp.push_back(Ipv4Frame(46, message));

    // A source path message: the type tshark dissects with its 16-byte body.
    Bytes spm = random.Some(16);
    // Type 0 is the source path message, and options 0 means that no option extensions follow. The
    // ports, checksum, source identifier and TSDU length stay random.
    spm[4] = 0;
    spm[5] = 0;
    // Three sequence numbers (1, 1 and 2), then address family 1 for IPv4, two reserved bytes and
    // the path address, 20 bytes behind the 16-byte header.
    Append(spm, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0, 0, 10, 0, 0, 1});
    pgm.push_back(Ipv4Frame(113, spm));
  }
  // The route counts are compared as header lines, while the routes themselves are left out
  // because our decode does not split them into fields.
  Compare(Table("igrp", "IGRP (The Interior Gateway Routing Protocol)",
                {{"Version              : ", "igrp.version"},
                 {"Opcode               : ", "igrp.command"},
                 {"Edition              : ", "igrp.update"},
                 {"ASystem              : ", "igrp.as"},
                 {"Ninterior            : ", "igrp.interior_routes"},
                 {"Nsystem              : ", "igrp.system_routes"},
                 {"Nexterior            : ", "igrp.exterior_routes"},
                 {"Checksum             : ", "igrp.checksum"}},
                {{"igrp.network", "routing entries are one Data line"}}),
          igrp);
  // Version and type are the two halves of the first byte. A frame carries from none to three
  // addresses, so the last field can be absent or repeated.
  Compare(Table("vrrp", "VRRP ( Virtual Router Redundancy Protocol )",
                {{"Version               : ", "vrrp.version"},
                 {"Type                  : ", "vrrp.type"},
                 {"VRID                  : ", "vrrp.virt_rtr_id"},
                 {"Priority              : ", "vrrp.prio"},
                 {"IPAddressCount        : ", "vrrp.addr_count"},
                 {"AuthenticationType    : ", "vrrp.auth_type"},
                 {"AdvertisementInterval : ", "vrrp.adver_int"},
                 {"Checksum              : ", "vrrp.checksum"},
                 {"IP Address            : ", "vrrp.ip_addr", OracleValue::kText}}),
          vrrp);
  // With the first byte fixed at 0x10, version and flags are 1 and 0 in every frame; type,
  // checksum and TTL are the values that vary.
  Compare(Table("rsvp", "RSVP",
                {{"Version              : ", "rsvp.version"},
                 {"Flags                : ", "rsvp.flags"},
                 {"Message Type         : ", "rsvp.msg"},
                 {"Checksum             : ", "rsvp.message_checksum"},
                 {"TTL                  : ", "rsvp.sending_ttl"},
                 {"Length               : ", "rsvp.message_length"}}),
          rsvp);
  // The identifier's hex digits against tshark's lower-case ones: compared as case-free text.
  Compare(Table("pgm", "PGM ( Pragmatic General Multicast )",
                {{"Source Port          : ", "pgm.hdr.sport"},
                 {"Destination Port     : ", "pgm.hdr.dport"},
                 {"Flags                : ", "pgm.hdr.type"},
                 {"Options              : ", "pgm.hdr.opts"},
                 {"Globle Source ID     : 0x", "pgm.hdr.gsi", OracleValue::kMac},
                 {"TSDU Length          : ", "pgm.hdr.tsdulen"}},
                {{"pgm.hdr.cksum", "tshark leaves the field out of its field output"}}),
          pgm);
}

}  // namespace
