// EIGRP behind IPv4 and NHRP behind IP in IP against tshark's eigrp and nhrp dissections.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_checks.h"

namespace {

using namespace decodetest;

// The titles are named constants because they are the layer names by which the tables pick our
// lines out of a decoded frame, and they must match the printed text to the character, the spaces
// inside the parentheses included.
const std::string kEigrpTitle = "EIGRP ( Extended Interior Gateway Routing Protocol )";
const std::string kNhrpTitle = "NHRP ( Next Hop Resolution Protocol )";

// The left column is the printed label with its padding and colon, the right one the tshark field
// behind it. Both EIGRP tests share this table, so the skipped sub-lines are compared only where
// kEigrpHelloChecks is passed along with it.
const OracleTable kEigrp = {
    .tsharkProto = "eigrp",
    .layerTitles = {kEigrpTitle},
    .fields =
        {
            {"Version                : ", "eigrp.version"},
            {"OpCode                 : ", "eigrp.opcode"},
            {"Checksum               : ", "eigrp.checksum"},
            {"Flags                  : ", "eigrp.flags"},
            {"Sequence               : ", "eigrp.seq"},
            {"Acknowledgement Number : ", "eigrp.ack"},
        },
    .skipped =
        {
            {"eigrp.vrid", "the high half of our 32-bit AS number (compared by the line check)"},
            {"eigrp.as", "the low half of our 32-bit AS number (compared by the line check)"},
            {"eigrp.par.k1", "a sub-line: compared by the line check"},
            {"eigrp.par.k2", "a sub-line: compared by the line check"},
            {"eigrp.par.k3", "a sub-line: compared by the line check"},
            {"eigrp.par.k4", "a sub-line: compared by the line check"},
            {"eigrp.par.k5", "a sub-line: compared by the line check"},
            {"eigrp.par.holdtime", "a sub-line: compared by the line check"},
            {"eigrp.release_version", "a sub-line: compared by the line check"},
            {"eigrp.tlv_version", "a sub-line: compared by the line check"},
            {"eigrp.flags.init", "the flags word is one line, its bits get none"},
            {"eigrp.flags.condrecv", "the flags word is one line, its bits get none"},
            {"eigrp.flags.restart", "the flags word is one line, its bits get none"},
            {"eigrp.flags.eot", "the flags word is one line, its bits get none"},
            {"eigrp.checksum.status", "the checksum is shown, not verified"},
            {"eigrp.par.k6", "bytes 20 to 39 are read at fixed places; K6 lies past them"},
        },
};

// Hello fixtures: bytes 20-21 hold TLV type 1 and bytes 32-33 type 4, so tshark reads the
// same fields at the same places.
const std::vector<LineCheck> kEigrpHelloChecks = {
    {{"Autonomous Number      : "}, {{"eigrp.vrid", 65536}, {"eigrp.as"}}},
    {{"EIGRP PARAMETERS", "K1        : "}, {{"eigrp.par.k1"}}},
    {{"EIGRP PARAMETERS", "K2        : "}, {{"eigrp.par.k2"}}},
    {{"EIGRP PARAMETERS", "K3        : "}, {{"eigrp.par.k3"}}},
    {{"EIGRP PARAMETERS", "K4        : "}, {{"eigrp.par.k4"}}},
    {{"EIGRP PARAMETERS", "K5        : "}, {{"eigrp.par.k5"}}},
    {{"EIGRP PARAMETERS", "Hold Time : "}, {{"eigrp.par.holdtime"}}},
    {{"EIGRP SOFTWARE VERSION", "IOS          : "},
     {{"eigrp.release_version"}},
     LineNumber::kMajorMinor},
    {{"EIGRP SOFTWARE VERSION", "EigrpRelease : "},
     {{"eigrp.tlv_version"}},
     LineNumber::kMajorMinor},
};

// The seven fields here are plain top-level lines of the 20-byte fixed part. The protocol type,
// version and operation type sit under headings of their own and go through kNhrpChecks instead.
const OracleTable kNhrp = {
    .tsharkProto = "nhrp",
    .layerTitles = {kNhrpTitle},
    .fields =
        {
            {"arafn                 : ", "nhrp.hdr.afn"},
            {"hopcnt                : ", "nhrp.hdr.hopcnt"},
            {"arpkstz               : ", "nhrp.hdr.pktsz"},
            {"archksum              : ", "nhrp.hdr.chksum"},
            {"arextoff              : ", "nhrp.hdr.extoff"},
            {"arshtl                : ", "nhrp.hdr.shtl"},
            {"arsstl                : ", "nhrp.hdr.sstl"},
        },
    .skipped =
        {
            {"nhrp.hdr.pro.type", "a sub-line: compared by the line check"},
            {"nhrp.hdr.version", "a sub-line: compared by the line check"},
            {"nhrp.hdr.op.type", "a sub-line: compared by the line check"},
            {"nhrp.hdr.pro.snap.oui", "the SNAP is shown as one 40-bit number"},
            {"nhrp.hdr.pro.snap.pid", "the SNAP is shown as one 40-bit number"},
            {"nhrp.hdr.shtl.type", "the type-and-length byte is one line"},
            {"nhrp.hdr.shtl.len", "the type-and-length byte is one line"},
            {"nhrp.hdr.sstl.type", "the type-and-length byte is one line"},
            {"nhrp.hdr.sstl.len", "the type-and-length byte is one line"},
            {"nhrp.hdr.chksum.status", "the checksum is shown, not verified"},
            {"nhrp.flags", "nothing after byte 19 is shown"},
            {"nhrp.reqid", "nothing after byte 19 is shown"},
        },
};

// Two different lines carry the label "Type", one under ARPRO and one under AROP, so each path
// begins with its heading to tell them apart.
const std::vector<LineCheck> kNhrpChecks = {
    {{"NHRP ARPRO", "Type               : "}, {{"nhrp.hdr.pro.type"}}},
    {{"NHRP AROP", "Version            : "}, {{"nhrp.hdr.version"}}},
    {{"NHRP AROP", "Type               : "}, {{"nhrp.hdr.op.type"}}},
};

// Keeps the low 8 bits of one 32-bit draw, so 0x12345678 gives 0x78. Every call moves the
// generator on, and an added or removed call changes the bytes drawn after it.
uint8_t Byte(std::mt19937& random) { return static_cast<uint8_t>(random()); }

// An IPv4 header and its payload, to ride behind an outer one.
Bytes InnerIpv4(uint8_t protocol, const Bytes& payload) {
  const Bytes frame = Ipv4Frame(protocol, payload);
  // The 14 bytes dropped are the Ethernet header (two addresses and the type), so the result
  // starts at the IPv4 header and can itself be the payload of another Ipv4Frame call.
  return Bytes(frame.begin() + 14, frame.end());
}

// 40 bytes with random header values and the two TLVs tshark reads there; a hello unless
// the opcode is drawn too (tshark reads the TLVs of a hello only).
Bytes EigrpPacket(std::mt19937& random, bool anyOpcode) {
  // The random fill comes first and the fixed bytes are written over it. In the other order the
  // version, opcode and TLV headers would be lost.
  Bytes hello(40);
  for (uint8_t& byte : hello) byte = Byte(random);
  hello[0] = 2;
  // Opcode 5 is a hello. With anyOpcode set, the random byte stays, so only the fixed header can
  // be relied on to match.
  if (!anyOpcode) hello[1] = 5;
  // Type 1, length 12, header included: placed at byte 20 it ends at 31, so the next TLV starts at
  // 32. That one has length 8 and ends at 39, the last byte of the packet. Changing a length moves
  // where tshark looks for the following TLV.
  const Bytes parameters = {0x00, 0x01, 0x00, 0x0C};
  const Bytes software = {0x00, 0x04, 0x00, 0x08};
  std::copy(parameters.begin(), parameters.end(), hello.begin() + 20);
  std::copy(software.begin(), software.end(), hello.begin() + 32);
  // Byte 29 follows K1 to K5 at 24 to 28 and precedes the hold time at 30 and 31.
  hello[29] = 0;  // K6 for tshark
  return hello;
}

std::vector<Bytes> EigrpFrames(bool anyOpcode) {
  // Fixed seeds give the same packets on every run, so a mismatch can be reproduced. The two sets
  // differ in seed and do not repeat each other.
  std::mt19937 random(anyOpcode ? 89 : 88);
  std::vector<Bytes> frames;
  Bytes edge = EigrpPacket(random, anyOpcode);
  // Covers flags, sequence, acknowledgement and the AS number, four 32-bit values that must each
  // print as 4294967295 and not as -1. The checksum before them and the TLVs after them keep their
  // values.
  std::fill(edge.begin() + 4, edge.begin() + 20, 0xFF);  // 32-bit values unsigned
  frames.push_back(Ipv4Frame(88, edge));
  for (int i = 0; i < 100; ++i) frames.push_back(Ipv4Frame(88, EigrpPacket(random, anyOpcode)));
  return frames;
}

// Bytes past 20 stay 0 so tshark finds no extension or CIE to read against ours.
std::vector<Bytes> NhrpFrames() {
  std::mt19937 random(54);
  std::vector<Bytes> frames;
  for (int i = 0; i < 100; ++i) {
    // Exactly the fixed part: the bytes not overwritten below, among them address family, hop
    // count, checksum and operation type, stay random.
    Bytes packet(20);
    for (uint8_t& byte : packet) byte = Byte(random);
    packet[2] = 0x08;  // protocol type 0x0800: tshark reads no SNAP layout of its own
    packet[3] = 0x00;
    // Version 1 in the operation field marks the packet as NHRP.
    packet[16] = 1;
    packet[10] = 0;
    packet[11] = 20;  // the packet size is the fixed part, no CIE behind it
    packet[14] = 0;
    packet[15] = 0;                                        // no extensions
    // Bit 0x40 is the type flag and the low six bits are the length, so the mask keeps the flag
    // random and clears the rest: 0xC5 becomes 0x40 and 0xBF becomes 0. A length left in place
    // would announce address bytes that the packet does not hold.
    packet[18] = static_cast<uint8_t>(packet[18] & 0x40);  // address lengths 0
    packet[19] = static_cast<uint8_t>(packet[19] & 0x40);
    // Protocol 4 outside and 54 inside: the NHRP layer is reached through the IP in IP decoder.
    frames.push_back(Ipv4Frame(4, InnerIpv4(54, packet)));
  }
  return frames;
}

// The call returns the names tshark does not know, so an empty list is the pass.
TEST(EigrpNhrpOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kEigrp), std::vector<std::string>{});
  EXPECT_EQ(UnknownTsharkFields(kNhrp), std::vector<std::string>{});
}

// No line checks here: with a random opcode tshark mostly reads no TLVs, and there would be
// nothing to hold our parameter and version lines against.
TEST(EigrpNhrpOracle, EigrpHeadersMatch) { ExpectSameAsTshark(kEigrp, EigrpFrames(true)); }

// With every packet a hello, the sub-lines can be compared too. The AS line is matched against
// eigrp.vrid times 65536 plus eigrp.as, so 1 and 100 stand for 65636.
TEST(EigrpNhrpOracle, EigrpHellosMatch) {
  ExpectSameAsTshark(kEigrp, EigrpFrames(false), kEigrpHelloChecks);
}

TEST(EigrpNhrpOracle, NhrpFixedPartsMatch) { ExpectSameAsTshark(kNhrp, NhrpFrames(), kNhrpChecks); }

}  // namespace
