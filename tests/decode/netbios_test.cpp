// The three NetBIOS decoders called directly at an offset: their size tests with the malformed
// line beside the title, the flag lines in their order and their name tables.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/layer_cases.h"
#include "tests/decode/name_lines.h"

namespace {

using namespace decodetest;

const std::string kDatagram = "Netbios Datagram Service";
// Without an indent, because the line stands beside the title and not under it.
const std::string kDatagramMalformed =
    "[ Malformed Netbios Datagram packet. Remaining bytes don't fit an Netbios Datagram packet. "
    "Possibly due to bad decoding ]\t-";
// The leading blank is part of the title the decoder writes, so the expected lines need it too.
const std::string kName = " Netbios Name Service";
const std::string kSession = "Netbios Session Service";

// Fills up with zeros behind the given bytes. The head is taken by value, so the caller's header
// stays as it is for the next case.
Bytes Padded(Bytes head, size_t size) {
  head.resize(size, 0);
  return head;
}

// The second byte, 0x0E, is 0000 1110: the upper four bits are reserved, the next two give node
// type 3, then come FIRST as 1 and MORE as 0. All four lines share the range [35,36). The ID is
// the one number here that is shown in hex without "0x".
TEST(Netbios, DatagramService) {
  const Bytes header = {0x11, 0x0E, 0x12, 0x34, 192, 168, 0, 9, 0, 138, 0, 0x22, 0, 0};
  const std::vector<std::string> lines = {"  Message Type         : 0x11 ( 17 ) \t[34,35) #4",
                                          "  Reserved             : 0\t[35,36) #5",
                                          "  Source End-Node type : 3\t[35,36) #6",
                                          "  FIRST packet flag    : 1\t[35,36) #7",
                                          "  MORE flag            : 0\t[35,36) #8",
                                          "  DGM ID               : 1234 ( 4660 ) \t[36,38) #9",
                                          "  Source IP Address    : 192.168.0.9\t[38,42) #10",
                                          "  Source Port          : 0x008A ( 138 ) \t[42,44) #11",
                                          "  DGM Length           : 0x0022 ( 34 ) \t[44,46) #12",
                                          "  Packet Offset        : 0x0000 ( 0 ) \t[46,48) #13"};
  // 34 plus 48 bytes gives the end at 82. The Data line starts behind the 14 header bytes, at 48,
  // and so includes the zeros added by Padded.
  std::vector<std::string> whole = {kDatagram + "\t[34,82) L=3"};
  whole.insert(whole.end(), lines.begin(), lines.end());
  whole.insert(whole.end(), {"  Data \t[48,82) #14", "count=4"});
  // The size test asks for 48 bytes, more than the 14 that the header lines use: 47 bytes are
  // refused without any field line. The count stays at 4 in the good case too, although the lines
  // are numbered up to 14.
  ExpectLayerCases({
      {"48 bytes: every line, the Data line from byte 14", decode::DecodeNetbiosDatagram,
       Padded(header, 48), whole},
      {"47 bytes: malformed although the header fits",
       decode::DecodeNetbiosDatagram,
       Padded(header, 47),
       {kDatagram + "\t- L=3", kDatagramMalformed, "count=4"}},
      {"14 bytes",
       decode::DecodeNetbiosDatagram,
       header,
       {kDatagram + "\t- L=3", kDatagramMalformed, "count=4"}},
  });
}

// Flags 29 10 are 0010 1001 and 0001 0000: response 0, operation 0101 = 5, authoritative and
// truncation 0, recursion desired 1, then broadcast 1 and Rcode 0. Recursion available is the top
// bit of the second byte but is printed last, after Rcode. The second case, 85 83, sets that bit
// together with Rcode 3, so a mix-up of the two would show.
TEST(Netbios, NameServiceFlagOrder) {
  // Only the eight flag lines and the end offset vary, so both frames must carry the same
  // transaction ID and the same four counts. The end is 34 plus the size: 46 for the bare 12-byte
  // header, 49 with three bytes behind it.
  auto expected = [](const std::vector<std::string>& flags, const std::string& data) {
    std::vector<std::string> lines = {
        kName + "\t[34," + data + ") L=3",
        "  Name Transaction ID       : 0xBEEF ( 48879 ) \t[34,36) #4"};
    lines.insert(lines.end(), flags.begin(), flags.end());
    lines.insert(lines.end(), {"  QDCount                   : 0x0001 ( 1 ) \t[38,40) #13",
                               "  ANCount                   : 0x0000 ( 0 ) \t[40,42) #14",
                               "  NSCount                   : 0x0000 ( 0 ) \t[42,44) #15",
                               "  ARCount                   : 0x0002 ( 2 ) \t[44,46) #16",
                               "  Data\t[46," + data + ") #17", "count=4"});
    return lines;
  };
  ExpectLayerCases({
      {"exactly 12 bytes, flags 29 10",
       decode::DecodeNetbiosName,
       {0xBE, 0xEF, 0x29, 0x10, 0, 1, 0, 0, 0, 0, 0, 2},
       expected({"  RESPONSE flag             : 0\t[36,37) #5",
                 "  Operation specifier       : 5 ( Registration )\t[36,37) #6",
                 "  Authoritative Answer flag : 0\t[36,37) #7",
                 "  Truncation Flag           : 0\t[36,37) #8",
                 "  Recursion Desired Flag    : 1\t[36,37) #9",
                 "  Broadcast Flag            : 1\t[37,38) #10",
                 "  Rcode                     : 0\t[37,38) #11",
                 "  Recursion Available Flag  : 0\t[37,38) #12"},
                "46")},
      {"flags 85 83 with question bytes behind",
       decode::DecodeNetbiosName,
       {0xBE, 0xEF, 0x85, 0x83, 0, 1, 0, 0, 0, 0, 0, 2, 0x20, 0x41, 0x41},
       expected({"  RESPONSE flag             : 1\t[36,37) #5",
                 "  Operation specifier       : 0 ( Query )\t[36,37) #6",
                 "  Authoritative Answer flag : 1\t[36,37) #7",
                 "  Truncation Flag           : 0\t[36,37) #8",
                 "  Recursion Desired Flag    : 1\t[36,37) #9",
                 "  Broadcast Flag            : 0\t[37,38) #10",
                 "  Rcode                     : 3\t[37,38) #11",
                 "  Recursion Available Flag  : 1\t[37,38) #12"},
                "49")},
      {"11 bytes",
       decode::DecodeNetbiosName,
       Bytes(11, 0),
       {kName + "\t- L=3",
        "[ Malformed Netbios Name Service packet. Remaining bytes don't fit an Netbios Name "
        "Service packet. Possibly due to bad decoding ]\t-",
        "count=4"}},
  });
  // Operation codes by the four bits of byte 2 from bit 3 up.
  const std::pair<uint8_t, std::string> opcodes[] = {
      {0, "Query"}, {1, "Not defined"}, {4, "Not defined"}, {5, "Registration"}, {6, "Release"},
      {7, "WACK"},  {8, "Refresh"},     {9, "Not defined"}, {15, "Not defined"}};
  for (const auto& [opcode, name] : opcodes) {
    // The shift puts the code in bits 3 to 6: 5 becomes 0x28 and 15 becomes 0x78, so even the
    // highest code leaves the response bit clear.
    const Bytes header = {0, 0, static_cast<uint8_t>(opcode << 3), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Index 3 because the title, the transaction ID and the response flag come first.
    EXPECT_EQ(DirectDecode().Lines(decode::DecodeNetbiosName, header)[3],
              "  Operation specifier       : " + std::to_string(opcode) + " ( " + name +
                  " )\t[36,37) #6");
  }
}

// The second byte holds seven reserved bits above the E bit: 0x01 gives reserved 0 and E 1, 0xFE
// gives 127 and 0. A set E bit does not add to the length shown, which stays at 4. Nor does the
// length bound the layer: the second case says 256 with two payload bytes, and Data simply runs to
// the end of the frame at 40.
TEST(Netbios, SessionService) {
  ExpectLayerCases({
      {"exactly 4 bytes: keep-alive, E set, the length the 16-bit field only",
       decode::DecodeNetbiosSession,
       {0x85, 0x01, 0x00, 0x04},
       {kSession + "\t[34,38) L=3",
        "  Type                 : 0x85 ( 133 ) SESSION KEEP ALIVE\t[34,35) #4",
        "  Reserved             : 0\t[35,36) #5", "  E                    : 1\t[35,36) #6",
        "  Length               : 0x0004 ( 4 ) \t[36,38) #7", "  Data\t[38,38) #8", "count=4"}},
      {"type 0x01 with a payload; the reserved bits shifted down",
       decode::DecodeNetbiosSession,
       {0x01, 0xFE, 0x01, 0x00, 9, 9},
       {kSession + "\t[34,40) L=3", "  Type                 : 0x01 ( 1 ) Not defined\t[34,35) #4",
        "  Reserved             : 127\t[35,36) #5", "  E                    : 0\t[35,36) #6",
        "  Length               : 0x0100 ( 256 ) \t[36,38) #7", "  Data\t[38,40) #8", "count=4"}},
      {"3 bytes",
       decode::DecodeNetbiosSession,
       {0x85, 0, 0},
       {kSession + "\t- L=3",
        "[ Malformed Netbios Session packet. Remaining bytes don't fit an Netbios Session "
        "packet. Possibly due to bad decoding ]\t-",
        "count=4"}},
  });
  ExpectNameLines({
      {"NetbiosSessionTypeName",
       decode::DecodeNetbiosSession,
       Bytes(4, 0),
       0,
       2,
       1,
       "  Type                 : 0x",
       " ) ",
       {{0x00, "SESSION MESSAGE"},
        {0x81, "SESSION REQUEST"},
        {0x82, "POSITIVE SESSION RESPONSE"},
        {0x83, "NEGATIVE SESSION RESPONSE"},
        {0x84, "RETARGET SESSION RESPONSE"},
        {0x85, "SESSION KEEP ALIVE"},
        {0x01, "Not defined"},
        {0x86, "Not defined"},
        {0xFF, "Not defined"}}},
  });
}

}  // namespace
