// The DHCP decoder (header, length tests, the option walk and its names) and the DNS decoder
// (header lines, names, the two-byte length over TCP), through UDP and TCP.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "decode/app/packetdhcp.h"
#include "decode/app/packetdns.h"
#include "decode/core/decoders.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// A boot request from 00:11:22:33:44:55, broadcast flag set, magic cookie of RFC 2131.
Bytes DhcpMessage(const Bytes& options, uint32_t cookie = 0x63825363) {
  // 236 bytes of fixed header and four of cookie; the options follow at 240. In a UDP frame the
  // message starts at offset 42, so the first option is at 282.
  Bytes message(240, 0);
  message[0] = 1;
  message[1] = 1;
  message[2] = 6;
  message[4] = 0xDE;
  message[5] = 0xAD;
  message[6] = 0xBE;
  message[7] = 0xEF;
  // The top bit of the two flag bytes, which is the broadcast flag.
  message[10] = 0x80;
  // Gives 00 11 22 33 44 55. The other ten bytes of the 16-byte address field stay zero and are
  // shown as well.
  for (uint8_t i = 0; i < 6; ++i) message[28 + i] = static_cast<uint8_t>(i * 0x11);
  // One letter at the start of each text field; the zeros behind it end the text. The fields are
  // 64 and 128 bytes long, so they start at 44 and 108 and end at 236.
  message[44] = 'S';
  message[108] = 'B';
  // Written high byte first: 63 82 53 63 for the default cookie.
  message[236] = static_cast<uint8_t>(cookie >> 24);
  message[237] = static_cast<uint8_t>(cookie >> 16);
  message[238] = static_cast<uint8_t>(cookie >> 8);
  message[239] = static_cast<uint8_t>(cookie);
  Append(message, options);
  return message;
}

// Header lines 0 to 6 of DhcpMessage, which lie inside the frame from 12 bytes on.
const std::string kFirstLines =
    "  Opcode                     : 0x01 ( 1 ) - Boot request\t[42,43) #19\n"
    "  Hardware Type              : 0x01 ( 1 ) - Ethernet\t[43,44) #20\n"
    "  Hardware Address Length    : 0x06 ( 6)\t[44,45) #21\n"
    "  Hopcount                   : 0x00 ( 0)\t[45,46) #22\n"
    "  Transaction ID             : 0xDEADBEEF ( 3735928559)\t[46,50) #23\n"
    "  Number Of Seconds          : 0x0000 ( 0)\t[50,52) #24\n"
    "  Flags                      : 0x8000 ( 32768)\t[52,54) #25\n"
    "    1... .... .... .... = Broadcast flag : Broadcast\t[52,54)\n"
    "    .000 0000 0000 0000 = Reserved flags : 0x8000\t[52,54)\n";

// Sends the message through the whole frame decoder and cuts off what stands before the DHCP
// title, so the expected texts need not repeat the lower layers.
std::string DhcpDump(const Bytes& message) {
  return DumpFrom(DumpOfFrame(UdpFrame(67, message)), "DHCP(");
}

// The title covers the 236 header bytes, [42,278); the cookie and the options lie behind its end.
// The message type option takes three bytes, [282,285), and the end option one. The 15 header and
// cookie lines use slots #19 to #33, so the first option gets #34.
TEST(DhcpDecoder, HeaderLines) {
  const std::string dump = DhcpDump(DhcpMessage({53, 1, 1, 255}));
  EXPECT_EQ(dump,
            "DHCP(  Dynamic Host Configuration Protocol )\t[42,278) L=4\n" + kFirstLines +
                "  Client IP Address          : 0.0.0.0\t[54,58) #26\n"
                "  Your IP Address            : 0.0.0.0\t[58,62) #27\n"
                "  Server IP Address          : 0.0.0.0\t[62,66) #28\n"
                "  Gateway IP Address         : 0.0.0.0\t[66,70) #29\n"
                "  Client Hardware Address    : 00 11 22 33 44 55 00 00 00 00 00 00 00 00 00 00 "
                "\t[70,86) #30\n"
                "  Server Host Name           : S\t[86,150) #31\n"
                "  Boot File Name             : B\t[150,278) #32\n"
                "  Magic Cookie               : 0x63825363 ( 1669485411 ) \t[278,282) #33\n"
                "  053 DHCP message type : 1\t[282,285) #34\n"
                "  255 End\t[285,286) #35\n"
                "count=19\n");
}

// Each case changes one byte of a good message and looks for the line it affects. Type 33 has a
// name here, unlike in the ARP table, and unknown hardware types give an empty name instead of
// "Not defined".
TEST(DhcpDecoder, NamesOfTheHeader) {
  // The field at is an offset in the message; adding 42 gives the offset in the frame, so 44
  // appears at 86 and 108 at 150.
  struct Case {
    size_t at;
    uint8_t value;
    std::string line;
  };
  const Case cases[] = {
      {0, 2, "  Opcode                     : 0x02 ( 2 ) - Boot reply\t[42,43) #19"},
      {0, 0, "  Opcode                     : 0x00 ( 0 ) - Unknown\t[42,43) #19"},
      {0, 3, "  Opcode                     : 0x03 ( 3 ) - Unknown\t[42,43) #19"},
      {1, 16,
       "  Hardware Type              : 0x10 ( 16 ) - ATM, Asynchronous Transmission Mode\t[43,44) #20"},
      {1, 19,
       "  Hardware Type              : 0x13 ( 19 ) - ATM, Asynchronous Transmission Mode\t[43,44) #20"},
      {1, 21,
       "  Hardware Type              : 0x15 ( 21 ) - ATM, Asynchronous Transmission Mode\t[43,44) #20"},
      {1, 33,
       "  Hardware Type              : 0x21 ( 33 ) - CAI, TIA-102 Project 25 Common Air Interface\t[43,44) #20"},
      {1, 0, "  Hardware Type              : 0x00 ( 0 ) - \t[43,44) #20"},
      {1, 34, "  Hardware Type              : 0x22 ( 34 ) - \t[43,44) #20"},
      {10, 0, "    0... .... .... .... = Broadcast flag : Unicast\t[52,54)"},
      {44, 0, "  Server Host Name           : \t[86,150) #31"},
      {108, 0, "  Boot File Name             : \t[150,278) #32"},
  };
  for (const Case& c : cases) {
    // Built anew for each case so that changes do not add up.
    Bytes message = DhcpMessage({255});
    message[c.at] = c.value;
    ExpectLinesInOrder(DhcpDump(message), {c.line});
  }
}

// Each option must start where the one before it ended, so a wrong size shows in the ranges of the
// lines that follow. In the first case the bytes 1, 4 behind the end option must give no line,
// which the count of 19 right after it confirms.
TEST(DhcpDecoder, Options) {
  struct Case {
    Bytes options;
    std::vector<std::string> lines;  // dump lines from the first option on, with the count
  };
  // The ranges include the code and length bytes: option 12 with four letters takes 6 bytes,
  // [285,291). Text stops at a zero byte but the range does not, as option 15 shows. Option 51 is
  // read as signed, so FF FF FF FF is -1. Option 25 with length 5 takes two whole 16-bit values,
  // and the next option starts right after them at 288. A single last byte that is not 255 gives
  // the "not found" line.
  const Case cases[] = {
      {{53, 1, 1, 12, 4, 'H', 'O', 'S', 'T', 255, 1, 4},
       {"  053 DHCP message type : 1\t[282,285) #34", "  012 Host Name : HOST\t[285,291) #35",
        "  255 End\t[291,292) #36", "count=19"}},
      // Option 1 always takes six bytes, whatever its length byte says.
      {{1, 8, 255, 255, 255, 0, 255},
       {"  001 Subnet Mask : 255.255.255.0\t[282,288) #34", "  255 End\t[288,289) #35"}},
      // Option 3 with length 6: one address; its last two bytes are read as code and length.
      {{3, 6, 10, 0, 0, 1, 53, 1, 5, 255},
       {"  003 Router : 10.0.0.1 , \t[282,288) #34", "  053 DHCP message type : 5\t[288,291) #35"}},
      {{15, 5, 'a', 0, 'b', 'c', 'd', 255},
       {"  015 Domain Name : a\t[282,289) #34", "  255 End\t[289,290) #35"}},
      {{23, 1, 200, 51, 4, 0xFF, 0xFF, 0xFF, 0xFF, 13, 2, 0x01, 0x00},
       {"  023 Default IP Time-to-live : 200\t[282,285) #34",
        "  051 IP address lease time : -1\t[285,291) #35",
        "  013 Boot File Size : 256\t[291,295) #36"}},
      {{25, 5, 0x05, 0xDC, 0x01, 0x00, 55, 3, 1, 3, 6},
       {"  025 Path MTU Plateau Table : 1500 , 256 , \t[282,288) #34",
        "  055 Parameter request list : 01 , 03 , 06 , \t[288,293) #35"}},
      {{0, 0},
       {"  000 Pad\t[282,283) #34",
        "  Option 'End of DHCP options (0xFF)' not found\t[283,284) #35"}},
      {{100, 1, 1}, {"  Magic Cookie               : 0x63825363 ( 1669485411 ) \t[278,282) #33"}},
      {{82, 7, 1, 2, 1, 2, 2, 1, 0x0A, 255},
       {"  082 Agent Circuit ID : Sub1: 01 02  Sub2: 0A \t[282,291) #34",
        "  255 End\t[291,292) #35"}},
      {{62, 4, 1, 2, 3, 4, 200, 1},
       {"  062 to 255 NetWare/IP Domain Name : 1.2.3.4\t[282,288) #34"}},
      // A length that runs past the frame: the value reads zeros, the range stops at the end.
      {{12, 200, 'a', 'b'}, {"  012 Host Name : ab\t[282,286) #34"}},
  };
  for (const Case& c : cases) {
    const std::string dump = DhcpDump(DhcpMessage(c.options));
    ExpectLinesInOrder(dump, c.lines);
  }
  // A missing line cannot be found by the ordered check, so the whole dump is searched. Code 100
  // gets no line at all.
  EXPECT_EQ(DhcpDump(DhcpMessage({100, 1, 1})).find("100"), std::string::npos);
  // A cookie of 0 means that no options are walked. The next check shows that a different nonzero
  // cookie is accepted, not just the standard one.
  EXPECT_EQ(DhcpDump(DhcpMessage({53, 1, 1}, 0)).find("053"), std::string::npos);
  ExpectLinesInOrder(DhcpDump(DhcpMessage({53, 1, 1}, 0x01020304)),
                     {"  053 DHCP message type : 1\t[282,285) #34"});
}

// UDP writes its own count again after DHCP; called alone, DHCP's count shows.
TEST(DhcpDecoder, CountAfterTheLastOptionLine) {
  // Called alone at offset 0 the slots begin at 0, so the header and cookie lines end with a count
  // of 15. Every option line adds one: {0, 0} gives a pad line and the "not found" line, 17 in
  // all. Options behind the end option, an unknown code and a zero cookie add nothing.
  struct Case {
    Bytes message;
    std::string count;
  };
  const Case cases[] = {
      {DhcpMessage({53, 1, 1, 255, 53, 1, 1}), "count=17"},
      {DhcpMessage({0, 0}), "count=17"},
      {DhcpMessage({100, 1, 1}), "count=15"},
      {DhcpMessage({53, 1, 1}, 0), "count=15"},
      {DhcpMessage({53, 1, 1, 12, 200}), "count=17"},
  };
  for (const Case& c : cases) {
    const std::string dump = DumpOfCall(decode::DecodeDHCP, c.message, 0);
    // Takes the last "count=" in the dump, so only the final count is compared, and prints the
    // whole dump on failure.
    EXPECT_EQ(dump.substr(dump.rfind("count=")), c.count + "\n") << dump;
  }
  // 200 bytes end inside the boot file name, which runs from 108 to 236. On this malformed path
  // the count stays at its starting 0, although header lines have been shown.
  Bytes shortMessage = DhcpMessage({});
  shortMessage.resize(200);
  EXPECT_TRUE(DumpOfCall(decode::DecodeDHCP, shortMessage, 0).ends_with("count=0\n"));
}

// Cuts the same message at the points where the decoder changes its behaviour. Missing bytes read
// as zero and ranges are clipped to the frame's end, so no range may pass it.
TEST(DhcpDecoder, ShortMessagesKeepTheirRangesInsideTheFrame) {
  // Three bytes are too few for any header line, so the title has no range and just the malformed
  // line follows.
  Bytes tiny = DhcpMessage({});
  tiny.resize(3);
  EXPECT_EQ(DhcpDump(tiny),
            "DHCP(  Dynamic Host Configuration Protocol )\t- L=4\n"
            "  [ Malformed DHCP packet. Remaining bytes don't fit an DHCP packet. Possibly due to "
            "bad decoding ]\t-\ncount=19\n");
  // Twelve bytes end right after the flags. The first seven lines are complete, the next ones are
  // empty ranges at 54, and the malformed line takes the place of the boot file name.
  Bytes twelve = DhcpMessage({});
  twelve.resize(12);
  EXPECT_EQ(
      DhcpDump(twelve),
      "DHCP(  Dynamic Host Configuration Protocol )\t[42,54) L=4\n" + kFirstLines +
          "  Client IP Address          : 0.0.0.0\t[54,54) #26\n"
          "  Your IP Address            : 0.0.0.0\t[54,54) #27\n"
          "  Server IP Address          : 0.0.0.0\t[54,54) #28\n"
          "  Gateway IP Address         : 0.0.0.0\t[54,54) #29\n"
          "  Client Hardware Address    : 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
          "\t[54,54) #30\n"
          "  Server Host Name           : \t[54,54) #31\n"
          "  [ Malformed DHCP packet. Remaining bytes don't fit an DHCP packet. Possibly due to "
          "bad decoding ]\t-\n"
          "count=19\n");
  // The whole fixed header but no cookie: the boot file name is now shown and the malformed line
  // comes after it.
  Bytes toCookie = DhcpMessage({});
  toCookie.resize(236);
  ExpectLinesInOrder(DhcpDump(toCookie),
                     {"DHCP(  Dynamic Host Configuration Protocol )\t[42,278) L=4",
                      "  Boot File Name             : B\t[150,278) #32",
                      "  [ Malformed DHCP packet. Remaining bytes don't fit an DHCP packet. "
                      "Possibly due to bad decoding ]\t-",
                      "count=19"});
  // Half a cookie is not malformed. The two bytes present give 0x6382, the missing ones zeros, and
  // the range ends with the frame at 280.
  Bytes halfCookie = DhcpMessage({});
  halfCookie.resize(238);
  ExpectLinesInOrder(
      DhcpDump(halfCookie),
      {"  Magic Cookie               : 0x63820000 ( 1669464064 ) \t[278,280) #33", "count=19"});
}

// The 120 options take 360 bytes, far more than the fixed number of slots and positions can hold.
// The decoder has to go on showing text after both have run out.
TEST(DhcpDecoder, ManyOptionsPassTheSlotsAndPositions) {
  Bytes options;
  for (int i = 0; i < 120; ++i) options.insert(options.end(), {53, 1, 1});
  const std::string dump = DhcpDump(DhcpMessage(options));
  // Slots stop at 39, field positions at 99; every option is still shown.
  ExpectLinesInOrder(
      dump, {"  053 DHCP message type : 1\t[282,285) #34",
             "  053 DHCP message type : 1\t[297,300) #39", "  053 DHCP message type : 1\t[300,303)",
             "  053 DHCP message type : 1\t[534,537)", "  053 DHCP message type : 1\t-"});
}

// The DNS counterpart of DhcpDump, but it takes a whole frame so that UDP and TCP can share it.
std::string DnsDump(const Bytes& frame) { return DumpFrom(DumpOfFrame(frame), "DNS ("); }

// The twelve header bytes. The four counts are all different, so two fields read in the wrong
// order would show.
Bytes DnsHeader(uint8_t flags1, uint8_t flags2) {
  return {0x12, 0x34, flags1, flags2, 0, 1, 0, 2, 0, 3, 0, 4};
}

// A header with nothing behind it is enough, and Data is then the empty range [54,54). The lines
// cut from the two flag bytes share the range of their byte: five come from byte 44 and five from
// byte 45. Flag byte 0x01 sets just the lowest bit, recursion desired.
TEST(DnsDecoder, HeaderOverUdp) {
  EXPECT_EQ(DnsDump(UdpFrame(53, DnsHeader(0x01, 0x00))),
            "DNS ( Domain Name System )\t[42,54) L=4\n"
            "  Identification       : 0x1234 ( 4660 ) \t[42,44) #19\n"
            "  Query/Response       : 0 ( Query )\t[44,45) #20\n"
            "  Opcode               : 0 ( Standard query (name to address). )\t[44,45) #21\n"
            "  Authoritative Answer : 0 ( Not authoritative )\t[44,45) #22\n"
            "  Truncated            : 0 ( Not truncated )\t[44,45) #23\n"
            "  Recursion Desired    : 1 ( Recursion desired )\t[44,45) #24\n"
            "  Recursion Available  : 0 ( Recursion not available )\t[45,46) #25\n"
            "  Z                    : 0\t[45,46) #26\n"
            "  Authenticated data   : 0\t[45,46) #27\n"
            "  Checking Disabledd   : 0\t[45,46) #28\n"
            "  Return code          : 0 ( No error condition ) \t[45,46) #29\n"
            "  Question Count       : 0x0001 ( 1 ) \t[46,48) #30\n"
            "  Answer Count         : 0x0002 ( 2 ) \t[48,50) #31\n"
            "  Authority Count      : 0x0003 ( 3 ) \t[50,52) #32\n"
            "  Additional Count     : 0x0004 ( 4 ) \t[52,54) #33\n"
            "  Data\t[54,54) #34\n"
            "count=19\n");
}

// The opcode is bits 3 to 6 of the first flag byte: 0x48 gives 9 and 0x28 gives 5. In 0x26 the
// opcode is 4 and the two bits below it set authoritative and truncated. The second byte holds
// recursion available in its top bit, then Z, authenticated data and checking disabled (0x70 sets
// these three), and the return code in the low four bits.
TEST(DnsDecoder, FlagNames) {
  struct Case {
    uint8_t flags1, flags2;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0x81,
       0x83,
       {"  Query/Response       : 1 ( Response )\t[44,45) #20",
        "  Recursion Available  : 1 ( Recursion available )\t[45,46) #25",
        "  Return code          : 3 ( Name in query does not exist ) \t[45,46) #29"}},
      {0x48,
       0x0C,
       {"  Opcode               : 9 ( Reserved )\t[44,45) #21",
        "  Return code          : 12 ( Not defined ) \t[45,46) #29"}},
      {0x26,
       0x0F,
       {"  Opcode               : 4 ( Notify. )\t[44,45) #21",
        "  Authoritative Answer : 1 ( Is authoritative )\t[44,45) #22",
        "  Truncated            : 1 ( Message truncated )\t[44,45) #23",
        "  Return code          : 15 ( Reserved ) \t[45,46) #29"}},
      {0x00,
       0x70,
       {"  Z                    : 1\t[45,46) #26", "  Authenticated data   : 1\t[45,46) #27",
        "  Checking Disabledd   : 1\t[45,46) #28"}},
      {0x28,
       0x0A,
       {"  Opcode               : 5 ( Update. )\t[44,45) #21",
        "  Return code          : 10 ( NotZone ) \t[45,46) #29"}},
  };
  for (const Case& c : cases) {
    ExpectLinesInOrder(DnsDump(UdpFrame(53, DnsHeader(c.flags1, c.flags2))), c.lines);
  }
}

// The TCP payload starts at 54. The two length bytes come first, so the identification moves to
// [56,58) and one slot further. The length 0x000E is the 12 header bytes plus the two behind them.
// Slots end at 39 with the additional count, so Data keeps its range but has no slot.
TEST(DnsDecoder, OverTcpTheLengthComesFirst) {
  Bytes message = {0x00, 0x0E};
  Append(message, DnsHeader(0x01, 0x00));
  message.insert(message.end(), {0xAA, 0xBB});
  const std::string dump = DnsDump(TcpFrame(53, message));
  ExpectLinesInOrder(
      dump, {"DNS ( Domain Name System )\t[54,70) L=4",
             "  Length               : 0x000E ( 14 ) \t[54,56) #24",
             "  Identification       : 0x1234 ( 4660 ) \t[56,58) #25",
             "  Recursion Desired    : 1 ( Recursion desired )\t[58,59) #30",
             "  Additional Count     : 0x0004 ( 4 ) \t[66,68) #39", "  Data\t[68,70)", "count=24"});
  // The length field promises 12 bytes but one is missing. With 13 bytes in all the header does
  // not fit, so not even the length line is shown.
  Bytes shortMessage = {0x00, 0x0C};
  Append(shortMessage, DnsHeader(0, 0));
  shortMessage.pop_back();
  EXPECT_EQ(DnsDump(TcpFrame(53, shortMessage)),
            "DNS ( Domain Name System )\t- L=4\n"
            "  [ Malformed DNS packet. Remaining bytes don't fit an DNS packet. Possibly due to "
            "bad decoding ]\t-\ncount=24\n");
}

}  // namespace

namespace {

using namespace decode;

// Tests the name functions with values the frame cases do not reach. Codes without a name, such as
// 80 and 200, still give a label with the number and the separator. The labels of 0 and 255 end in
// " : " here, while the option walk prints those two lines without it.
TEST(DhcpNames, Tables) {
  EXPECT_EQ(DhcpOpcodeName(0), "Unknown");
  EXPECT_EQ(DhcpOpcodeName(3), "Unknown");
  for (uint64_t atm : {16u, 19u, 21u}) {
    EXPECT_EQ(DhcpHardwareTypeName(atm), "ATM, Asynchronous Transmission Mode");
  }
  EXPECT_EQ(DhcpHardwareTypeName(0), "");
  EXPECT_EQ(DhcpHardwareTypeName(34), "");
  EXPECT_EQ(DhcpBroadcastFlagName(2), "");
  const std::pair<uint8_t, std::string> labels[] = {
      {1, "001 Subnet Mask : "},
      {53, "053 DHCP message type : "},
      {80, "080  : "},
      {126, "126 Extension : "},
      {127, "127 Extension : "},
      {62, "062 to 255 NetWare/IP Domain Name : "},
      {255, "255 End : "},
      {200, "200  : "},
      {223, "223 Unavailable : "},
      {254, "254 Private use : "},
      {0, "000 Pad : "},
  };
  // The label always has the code in three digits, except that the name of 62 continues it to read
  // "062 to 255".
  for (const auto& [code, label] : labels) EXPECT_EQ(DhcpOptionLabel(code), label);
}

// The header has four bits each for opcode and return code, so larger values can be tested only by
// calling the functions directly. The values sit at the edges of the named ranges: 3841 is not
// defined, while 3842 to 4094 are private use. The comparison is exact, so "Not defined" and "Not
// Defined" are different results, as are one and two blanks.
TEST(DnsNames, Tables) {
  const std::pair<uint64_t, std::string> opcodes[] = {{0, "Standard query (name to address)."},
                                                      {5, "Update."},
                                                      {6, "Reserved"},
                                                      {15, "Reserved"},
                                                      {16, "Not defined"}};
  for (const auto& [value, name] : opcodes) EXPECT_EQ(DnsOpcodeName(value), name);
  const std::pair<uint64_t, std::string> codes[] = {
      {10, "NotZone"},        {11, "Not defined"},   {14, "Not defined"},   {15, "Reserved"},
      {16, "BADVERS"},        {21, "BADALG"},        {22, "Not defined"},   {23, "Not Defined"},
      {3839, "Not Defined"},  {3840, "Not defined"}, {3841, "Not defined"}, {3842, "PRIVATE  USE"},
      {4094, "PRIVATE  USE"}, {4095, "Not defined"}, {4096, "Not defined"}, {4097, "Not Defined"},
      {65534, "Not Defined"}, {65535, "Not defined"}};
  for (const auto& [value, name] : codes) EXPECT_EQ(DnsReturnCodeName(value), name) << value;
}

}  // namespace
