// IPX, ISMP and the MPLS label entries against tshark.
#include <gtest/gtest.h>

#include "tests/decode/link_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

// The two nodes are compared as kMac, that is as text without regard to letter case; the other
// rows are compared as numbers, so hex on one side may meet decimal on the other.
const OracleTable kIpx = {
    .tsharkProto = "ipx",
    .layerTitles = {"IPX ( Internet Packet Exchange Protocol )"},
    .fields =
        {
            {"Checksum            : ", "ipx.checksum"},
            {"Packet Length       : ", "ipx.len"},
            {"Transparent Control : ", "ipx.hops"},
            {"Packet Type         : ", "ipx.packet_type"},
            {"Destination Network : ", "ipx.dst.net"},
            {"Destination Node    : ", "ipx.dst.node", OracleValue::kMac},
            {"Destination Socket  : ", "ipx.dst.socket"},
            {"Source Network      : ", "ipx.src.net"},
            {"Source Node         : ", "ipx.src.node", OracleValue::kMac},
            {"Source Socket       : ", "ipx.src.socket"},
        },
    .skipped =
        {
            {"ipx.src", "network and node are shown as two lines"},
            {"ipx.dst", "network and node are shown as two lines"},
            {"ipx.addr", "network and node are shown as two lines"},
            {"ipx.net", "either network, shown at its own line"},
            {"ipx.node", "either node, shown at its own line"},
            {"ipx.socket", "either socket, shown at its own line"},
        },
};

// Version 2 shows the byte after the sequence number as data; tshark reads a code length.
OracleTable IsmpTable(bool codeLength) {
  OracleTable table = {
      .tsharkProto = "ismp",
      .layerTitles = {"ISMP ( InterSwitch Message Protocol )"},
      .fields =
          {
              {"Version                 : ", "ismp.version"},
              {"ISMP Message Type       : ", "ismp.msgtype"},
              {"Sequence Number         : ", "ismp.seqnum"},
          },
      .skipped = {{"ismp.authdata", "the bytes after the code length are data"},
                  {"ismp.edp", "the message body is data"}},
  };
  // The field goes into exactly one of the two lists, so its name is checked against tshark's list
  // for either version, but its value is compared only where our decode prints the line.
  if (codeLength) {
    table.fields.push_back({"Code Length             : ", "ismp.codelen"});
  } else {
    table.skipped.push_back({"ismp.codelen", "version 2 has no code length line"});
  }
  return table;
}

// A table's rows apply to all frames of a run, so the versions need a table each: with a code
// length row, each version 2 frame would fault for having no line against tshark's one value.
const OracleTable kIsmpVersion2 = IsmpTable(false);
const OracleTable kIsmpVersion3 = IsmpTable(true);

// tshark's four fields each cover the whole four-byte entry, ours the bytes their bits lie
// in: the values are compared, the ranges by the decode's own tests.
const OracleTable kMpls = {
    .tsharkProto = "mpls",
    .layerTitles = {"MPLS ( Multi-Protocol Label Switching  )",
                    "MPLS_multi (Multi-Protocol Label Switching )"},
    .fields =
        {
            {"Label             : ", "mpls.label", OracleValue::kNumber, false},
            {"Experimental      : ", "mpls.exp", OracleValue::kNumber, false},
            {"Bottom Of Stack   : ", "mpls.bottom", OracleValue::kNumber, false},
            {"Time To Live      : ", "mpls.ttl", OracleValue::kNumber, false},
        },
    .skipped = {{"mpls.invalid_label", "every label is shown as read"}},
};

std::vector<Bytes> IpxFrames() {
  std::vector<Bytes> frames;
  std::mt19937 random(19'0701);
  for (int i = 0; i < 200; ++i) {
    // The data behind the 30-byte header runs from 0 to 19 bytes, and the length field below
    // counts both: i = 7 gives 37.
    const size_t after = static_cast<size_t>(i % 20);
    // The draws in a braced list are made from left to right, so the frames come out the same
    // whatever the compiler. Every third frame carries the checksum 0xFFFF, which in IPX means
    // that none was computed.
    Bytes header = Join({i % 3 == 0 ? Big16(0xFFFF) : RandomBytes(random, 2),
                         Big16(static_cast<uint32_t>(30 + after)), RandomBytes(random, 26)});
    // Bytes 16 and 17 are the destination socket, behind 2 + 2 + 1 + 1 bytes of leading fields, a
    // 4-byte network and a 6-byte node. The comma joins both assignments into the one statement
    // under the if; a semicolon there would make the second unconditional.
    if (i % 5 == 0) header[16] = 0x04, header[17] = 0x52;
    frames.push_back(EthernetFrame(0x8137, Join({header, RandomBytes(random, after)})));
  }
  return frames;
}

std::vector<Bytes> IsmpFrames(uint32_t version) {
  std::vector<Bytes> frames;
  // Adding the version to the seed gives the two runs different random bytes.
  std::mt19937 random(19'0702 + version);
  for (int i = 0; i < 100; ++i) {
    // The four random bytes are the message type and the sequence number. The zero after them is
    // what tshark reads as the code length, so it claims none of the 30 random bytes that follow.
    frames.push_back(EthernetFrame(
        0x81FD, Join({Big16(version), RandomBytes(random, 4), {0x00}, RandomBytes(random, 30)})));
  }
  return frames;
}

// Stacks of one to four entries, the last with the bottom bit, and an IPv4 header behind.
std::vector<Bytes> MplsFrames() {
  std::vector<Bytes> frames;
  std::mt19937 random(19'0703);
  // An MPLS entry does not name what it carries, and decoders commonly go by the first nibble
  // behind the stack, here 4 for IPv4. The header is complete in itself: its total length is 20,
  // with no payload.
  const Bytes ipv4 = {0x45, 0, 0, 20, 0, 1, 0, 0, 64, 253, 0, 0, 10, 0, 0, 1, 10, 0, 0, 2};
  for (int i = 0; i < 150; ++i) {
    Bytes stack;
    const int entries = 1 + i % 4;
    for (int e = 0; e < entries; ++e) {
      Bytes entry = RandomBytes(random, 4);
      // The label is the first 20 bits. With two zero bytes in front it would be at most 15, in
      // the range reserved for special labels; setting the first byte to 1 moves it to 4096 or
      // above.
      if (entry[0] == 0 && entry[1] == 0 && (entry[2] >> 4) < 16) entry[0] = 1;  // no special
      // Bit 0 of the third byte marks the bottom of the stack. The random bit is cleared first,
      // since a stray 1 in an earlier entry would end the stack there: 0x5B becomes 0x5A in the
      // middle, and 0x5A becomes 0x5B at the end. The label and experimental bits keep their
      // values.
      entry[2] = static_cast<uint8_t>((entry[2] & 0xFE) | (e == entries - 1 ? 1 : 0));
      stack = Join({stack, entry});
    }
    // The parity of i decides both the EtherType and the depth: even frames are 0x8847 (unicast)
    // with one or three entries, odd ones 0x8848 (multicast) with two or four.
    frames.push_back(EthernetFrame(i % 2 == 0 ? 0x8847 : 0x8848, Join({stack, ipv4})));
  }
  return frames;
}

TEST(IpxIsmpMplsOracle, FieldNamesAreTsharks) {
  for (const OracleTable* table : {&kIpx, &kIsmpVersion2, &kIsmpVersion3, &kMpls}) {
    EXPECT_EQ(UnknownTsharkFields(*table), std::vector<std::string>{});
  }
}

TEST(IpxIsmpMplsOracle, IpxFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kIpx, IpxFrames())) ADD_FAILURE() << fault;
}

TEST(IpxIsmpMplsOracle, IsmpFramesMatch) {
  for (const std::string& fault : CompareWithTshark(kIsmpVersion2, IsmpFrames(2))) {
    ADD_FAILURE() << fault;
  }
  for (const std::string& fault : CompareWithTshark(kIsmpVersion3, IsmpFrames(3))) {
    ADD_FAILURE() << fault;
  }
}

TEST(IpxIsmpMplsOracle, MplsEntriesMatch) {
  for (const std::string& fault : CompareWithTshark(kMpls, MplsFrames())) ADD_FAILURE() << fault;
}

}  // namespace
