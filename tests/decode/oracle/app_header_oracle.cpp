// TFTP, TIME, NTP, RTP, RTCP, STUN (both generations), SLP versions 1 and 2, ICP, COPS and
// RSIP over TCP and UDP against tshark. SNMP (read here as fixed bytes, not BER), ETFTP, DCAP,
// LFAP and RLP are left to the case tables.
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/oracle/oracle_checks.h"
#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/oracle/seeded_bytes.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// Checks the header lines of several application protocols over TCP and UDP against tshark. Each
// test builds its frames, states in a table which line answers to which tshark field, and passes
// both to this shared step. The step checks that tshark knows the table's names, that our decode
// reaches the layer in every frame and that the contents agree; it goes on after a failure, so one
// run shows all differences. Small text functions cut a comparable value out of lines that show
// more than a plain number. Where bytes are random, the seed is fixed in the test.
void Compare(const OracleTable& table, const std::vector<Bytes>& frames) {
  EXPECT_EQ(UnknownTsharkFields(table), std::vector<std::string>{});
  // The count must equal the number of frames built, so a single frame that our decode puts under
  // another layer fails here. Only the table's first title is looked for.
  EXPECT_EQ(FramesReaching(table.layerTitles.front(), frames), frames.size()) << table.tsharkProto;
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

// The digits between "(" and " )" of a TFTP number line ("(1 ) ").
std::optional<std::string> BracketedNumber(const std::string& value) {
  const size_t open = value.find('(');
  const size_t close = value.find(" )");
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  // For "(1 ) " the bracket is at 0 and " )" at 2, so the length is 2 - 0 - 1 = 1 and the result
  // "1", without the blank.
  return value.substr(open + 1, close - open - 1);
}
// Takes the text before the first " = ": "blksize = 1432" gives "blksize". Without the separator
// the whole text comes back, as `substr` accepts `npos` for the length.
std::optional<std::string> OptionName(const std::string& value) {
  return value.substr(0, value.find(" = "));
}
// The other half of the same line: "blksize = 1432" gives "1432". Unlike OptionName it returns no
// value when the separator is missing.
std::optional<std::string> OptionValue(const std::string& value) {
  const size_t equals = value.find(" = ");
  return equals == std::string::npos ? std::nullopt : std::optional(value.substr(equals + 3));
}
// The bits an RTP bit-field line shows, as a binary number ("10.. .... = Version" is 2).
std::optional<std::string> PatternBits(const std::string& value) {
  uint64_t bits = 0;
  bool any = false;
  // Cutting at " = " keeps digits in the description out of the number. Dots and blanks are passed
  // over, so only the bits of this field count: ".... 0001" gives 1.
  for (const char c : value.substr(0, value.find(" = "))) {
    if (c != '0' && c != '1') continue;
    bits = bits * 2 + static_cast<uint64_t>(c - '0');
    any = true;
  }
  // `any` tells a field whose bits are all 0, which gives "0", from a text without a single bit,
  // which gives no value.
  return any ? std::optional(std::to_string(bits)) : std::nullopt;
}

std::vector<SkippedField> TftpSkipped() {
  return {{"tftp.block.full", "a reassembly count of tshark's"}};
}

// Sends one message of each opcode from 1 to 6. The option line stands in the table twice, because
// its name and its value are two fields in tshark; OptionName and OptionValue each take their half
// of it.
TEST(AppHeaderOracle, TftpMessages) {
  // The lines carry no ranges: values only.
  const OracleTable table = {
      .tsharkProto = "tftp",
      .layerTitles = {"TFTP ( Trivial File Transfer Protocol )"},
      .fields =
          {
              {"Operation Code : ", "tftp.opcode", OracleValue::kNumber, false},
              {"Source File Name : ", "tftp.source_file", OracleValue::kText, false},
              {"Destination File Name : ", "tftp.destination_file", OracleValue::kText, false},
              {"Transfer Type : ", "tftp.type", OracleValue::kText, false},
              {.label = "Option : ",
               .tsharkField = "tftp.option.name",
               .kind = OracleValue::kText,
               .compareRange = false,
               .ourValue = OptionName},
              {.label = "Option : ",
               .tsharkField = "tftp.option.value",
               .kind = OracleValue::kText,
               .compareRange = false,
               .ourValue = OptionValue},
              {.label = "Block No : ",
               .tsharkField = "tftp.block",
               .compareRange = false,
               .ourValue = BracketedNumber},
              {.label = "Error No : ",
               .tsharkField = "tftp.error.code",
               .compareRange = false,
               .ourValue = BracketedNumber},
              {"Error Message : ", "tftp.error.message", OracleValue::kText, false},
          },
      .skipped = TftpSkipped(),
  };
  // TFTP strings end with a zero byte, which is also all that parts a name from the value behind
  // it.
  const auto text = [](std::string_view s) {
    Bytes b = TextBytes(s);
    b.push_back(0);
    return b;
  };
  std::vector<Bytes> frames;
  // A read request (1) and a write request (2), alike but for the opcode, the file name and the
  // source port, 2001 or 2002. Both carry two options, so the option line occurs more than once in
  // a frame.
  for (const uint8_t opcode : {uint8_t{1}, uint8_t{2}}) {
    Bytes request = {0, opcode};
    Append(request, text(opcode == 1 ? "boot.bin" : "upload.img"));
    Append(request, text("octet"));
    Append(request, text("blksize"));
    Append(request, text("1432"));
    Append(request, text("tsize"));
    Append(request, text("0"));
    frames.push_back(UdpFrame(69, request, static_cast<uint16_t>(2000 + opcode)));
  }
  Bytes data = {0, 3, 0, 7};
  // Four header bytes and 512 of data: a full block at TFTP's default size, where a shorter one
  // would end the transfer.
  data.resize(4 + 512, 0x41);
  // Each message from a port of its own: tshark would name the file of its conversation's request.
  frames.push_back(UdpFrame(69, data, 3001));
  // Two different block bytes show the byte order: 0x0102 is 258, and would be 513 if swapped.
  frames.push_back(UdpFrame(69, {0, 4, 0x01, 0x02}, 3002));
  Bytes error = {0, 5, 0, 1};
  Append(error, text("File not found"));
  frames.push_back(UdpFrame(69, error, 3003));
  // An option acknowledgement has no block or error number: the name and value pairs start right
  // behind the opcode.
  Bytes optionAck = {0, 6};
  Append(optionAck, text("blksize"));
  Append(optionAck, text("1024"));
  frames.push_back(UdpFrame(69, optionAck, 3004));
  Compare(table, frames);
}

TEST(AppHeaderOracle, TimeOverTcpAndUdp) {
  // tshark shows the value on the server's side: source and destination port 37.
  SeededBytes random(868);
  std::vector<Bytes> frames;
  // Even rounds go over UDP, odd ones over TCP. The TCP sequence numbers 1001, 3001 and so on lie
  // far enough apart that the four-byte segments never overlap.
  for (int i = 0; i < 20; ++i) {
    const Bytes value = random.Some(4);
    // Each segment a sequence of its own: tshark does not dissect what it takes for a resend.
    frames.push_back(i % 2 == 0
                         ? UdpFrame(37, value, 37)
                         : TcpFrame(TcpHeader{.destination = 37,
                                              .source = 37,
                                              .sequence = 1 + 1000u * static_cast<uint32_t>(i)},
                                    value));
  }
  Compare({.tsharkProto = "time",
           .layerTitles = {"TIME(  Time protocol)"},
           .fields = {{"Time             ", "time.time"}},
           .skipped = {{"time.response", "a flag of tshark's for the server's side"}}},
          frames);
}

TEST(AppHeaderOracle, NtpFirstFourBytes) {
  // The four lines lie on the bytes tshark names otherwise: LI is the leap indicator, the
  // status joins version and mode, the type is the stratum and the precision joins the poll
  // and the precision bytes (kept below 128 here, where tshark's signed precision reads as
  // its byte).
  SeededBytes random(958);
  std::vector<Bytes> frames;
  for (int i = 0; i < 40; ++i) {
    // 48 bytes are a whole NTP header without extension fields or authenticator.
    Bytes message = random.Some(48);
    // The mask keeps the leap indicator and the version, the upper five bits, as drawn and
    // replaces only the mode: 0xFF in round 2 becomes 0xF8 | 3 = 0xFB.
    message[0] = static_cast<uint8_t>((message[0] & 0xF8) | (1 + i % 5));  // modes 1 to 5
    message[3] &= 0x7F;
    frames.push_back(UdpFrame(123, message));
  }
  // The table takes just the lines that answer to a single tshark field. The two lines that join
  // fields are skipped here and compared by the line checks below.
  Compare({.tsharkProto = "ntp",
           .layerTitles = {"NTP(The Network Time Protocol )"},
           .fields = {{"LI                : ", "ntp.flags.li", OracleValue::kNumber, false},
                      {"Type              : ", "ntp.stratum"}},
           .skipped = {{"ntp.flags.vn", "joined into the status line: a line check"},
                       {"ntp.flags.mode", "joined into the status line: a line check"},
                       {"ntp.ppoll", "joined into the precision line: a line check"},
                       {"ntp.precision", "joined into the precision line: a line check"}}},
          frames);
  // The factors put each field back at its place in the joined number. The version lies above
  // three mode bits, so version 4 with mode 3 reads 4 * 8 + 3 = 35; the poll byte lies above the
  // precision byte, so 6 and 32 read 6 * 256 + 32 = 1568.
  const std::vector<LineCheck> checks = {
      {{"Status            : "},
       {{"ntp.flags.vn", 8}, {"ntp.flags.mode", 1}},
       LineNumber::kDecimalAfterHexMark},
      {{"Precision         : "}, {{"ntp.ppoll", 256}, {"ntp.precision", 1}}},
  };
  for (const std::string& fault :
       CompareLineValues("NTP(The Network Time Protocol )", checks, frames)) {
    ADD_FAILURE() << fault;
  }
}

TEST(AppHeaderOracle, RtpAndRtcp) {
  SeededBytes random(1889);
  std::vector<Bytes> rtp, rtcp;
  for (int i = 0; i < 40; ++i) {
    // One CSRC word, the one this decoder shows.
    Bytes packet = random.Some(16 + static_cast<size_t>(i % 10));
    // Version 2, no padding, no extension and a CSRC count of 1. The header is then 12 + 4 = 16
    // bytes, the length of the shortest packet drawn above; a higher count would need longer
    // packets.
    packet[0] = 0x81;
    // Keeps the marker bit and brings the payload type into 0 to 71. RTCP's types from 200 on look
    // like payload types from 72 on with the marker set: a drawn 0xC8 has type 72 and becomes
    // 0x80, type 0.
    packet[1] =
        static_cast<uint8_t>((packet[1] & 0x80) | (packet[1] & 0x7F) % 72);  // no RTCP types
    rtp.push_back(UdpFrame(5004, packet));
    const uint8_t types[] = {200, 201};
    // The length counts 32-bit words less one: 6 stands for 7 * 4 = 28 bytes, the four here and
    // the 24 appended next. The report count takes the low five bits, so it runs to 31 and starts
    // again at 0 in round 32.
    Bytes report = {static_cast<uint8_t>(0x80 | (i % 32)), types[i % 2], 0, 6};
    Append(report, random.Some(24));
    rtcp.push_back(UdpFrame(5005, report));
  }
  // These fields share one byte with others and are shown as bit patterns, so PatternBits turns
  // each into the plain number that tshark gives.
  const auto bits = [](const char* label, const char* field) {
    return OracleField{.label = label, .tsharkField = field, .ourValue = PatternBits};
  };
  // `decodeAs` names the dissector for the port, so that tshark's reading does not hang on its own
  // choice for port 5004; the RTCP table does the same for 5005.
  Compare({.tsharkProto = "rtp",
           .layerTitles = {"RTP(  Real-Time Protocol )"},
           .fields = {bits("Ver               : ", "rtp.version"),
                      bits("P                 : ", "rtp.padding"),
                      bits("X                 : ", "rtp.ext"),
                      bits("CC                : ", "rtp.cc"),
                      bits("M                 : ", "rtp.marker"),
                      {"PayLoadType       : ", "rtp.p_type"},
                      {"SequenceNumber    : ", "rtp.seq"},
                      {"Timestamp         : ", "rtp.timestamp"},
                      {"SSRC              : ", "rtp.ssrc"},
                      {"CSRC              : ", "rtp.csrc.item"}},
           .skipped = {{"rtp.extseq", "an extended count of tshark's"}},
           .decodeAs = {"udp.port==5004,rtp"}},
          rtp);
  Compare({.tsharkProto = "rtcp",
           .layerTitles = {"RTCP( RTP Control Protocol )"},
           .fields = {{"Version      : ", "rtcp.version"},
                      {"P            : ", "rtcp.padding"},
                      {"Count        : ", "rtcp.rc"},
                      {"Type         : ", "rtcp.pt"},
                      {"Length       : ", "rtcp.length"}},
           .skipped = {},
           .decodeAs = {"udp.port==5005,rtcp"}},
          rtcp);
}

// Our decode uses one layer title for both generations, while tshark has a protocol for each. The
// frames are therefore kept in two lists, and each list is compared with its own tshark protocol.
TEST(AppHeaderOracle, StunBothGenerations) {
  SeededBytes random(3489);
  std::vector<Bytes> classic, current;
  const uint16_t types[] = {0x0001, 0x0101, 0x0111, 0x0002, 0x0102};
  for (int i = 0; i < 20; ++i) {
    const uint16_t type = types[i % 5];
    Bytes message = {static_cast<uint8_t>(type >> 8), static_cast<uint8_t>(type), 0, 0};
    Bytes id = random.Some(16);
    if (id[0] == 0x21) id[0] = 0x20;  // no magic cookie: the older layout
    // Two bytes of type, two of length and a 16-byte ID make the 20-byte header. The length stays
    // 0, since no attributes follow.
    Append(message, id);
    classic.push_back(UdpFrame(3478, message));
    // The current layout has the fixed cookie 0x2112A442 behind the length, which leaves 12 bytes
    // for the transaction ID.
    Bytes modern = {0, 1, 0, 0, 0x21, 0x12, 0xA4, 0x42};
    // Together with the next line this alternates the type between 0x0001 in even rounds and
    // 0x0111 in odd ones; both bytes must change together.
    modern[1] = static_cast<uint8_t>(i % 2 == 0 ? 1 : 0x11);
    modern[0] = static_cast<uint8_t>(i % 2 == 0 ? 0 : 1);
    Append(modern, random.Some(12));
    current.push_back(UdpFrame(3478, modern));
  }
  const std::vector<SkippedField> skipped = {
      {"classicstun.id", "only the first two bytes of the transaction ID are shown"}};
  Compare({.tsharkProto = "classicstun",
           .layerTitles = {"STUN(  Simple Traversal of UDP Through NAT)"},
           .fields = {{"Type             : ", "classicstun.type"},
                      {"Length           : ", "classicstun.length"}},
           .skipped = skipped},
          classic);
  Compare({.tsharkProto = "stun",
           .layerTitles = {"STUN(  Simple Traversal of UDP Through NAT)"},
           .fields = {{"Type             : ", "stun.type"}, {"Length           : ", "stun.length"}},
           .skipped = {{"stun.id", "only the first two bytes of the transaction ID are shown"}}},
          current);
}

TEST(AppHeaderOracle, SlpIcpCopsAndRsip) {
  SeededBytes random(2608);
  std::vector<Bytes> slp1, slp2, icp, cops, rsip;
  for (int i = 0; i < 20; ++i) {
    // A version 1 header of 12 bytes, as its 16-bit length says. It ends with the language "en",
    // the character encoding and a random transaction ID.
    Bytes v1 = {1,
                static_cast<uint8_t>(1 + i % 10),
                0,
                12,
                0,
                0,
                'e',
                'n',
                0,
                3,
                random.Byte(),
                random.Byte()};
    slp1.push_back(UdpFrame(427, v1));
    // Version 2 has a 24-bit length, 14 here, 16 bits of flags and a 24-bit extension offset ahead
    // of the transaction ID. The last two bytes are the length of an empty language tag.
    Bytes v2 = {2,
                static_cast<uint8_t>(1 + i % 10),
                0,
                0,
                14,
                0,
                0,
                0,
                0,
                0,
                random.Byte(),
                random.Byte(),
                0,
                0};
    slp2.push_back(UdpFrame(427, v2));
    // The first four bytes are set below; the others stay random, so that the request number and
    // the sender's address differ from frame to frame.
    Bytes message = random.Some(20);
    message[0] = static_cast<uint8_t>(1 + i % 4);
    message[1] = 2;
    message[2] = 0;
    message[3] = 24;
    Append(message, {'h', 't', 't', 'p', 0});
    icp.push_back(UdpFrame(3130, message));
    // A bare header of eight bytes, which is also its message length. 0x10 is version 1 with the
    // flags nibble clear, and the client type goes through 0, 1 and 2.
    Bytes common = {0x10, static_cast<uint8_t>(1 + i % 10), 0, static_cast<uint8_t>(i % 3), 0, 0, 0,
                    8};
    cops.push_back(TcpFrame(
        TcpHeader{.destination = 3288, .sequence = 1 + 1000u * static_cast<uint32_t>(i)}, common));
    // The length of 12 covers the whole message: four header bytes, a parameter type, a one-byte
    // parameter length of 4, its four random bytes and two zero bytes. Anything added must be
    // counted in it.
    Bytes parameter = {1, static_cast<uint8_t>(1 + i % 17), 0, 12, 11, 4};
    Append(parameter, random.Some(4));
    Append(parameter, {0, 0});
    rsip.push_back(i % 2 == 0
                       ? UdpFrame(4555, parameter)
                       : TcpFrame(TcpHeader{.destination = 4555,
                                            .sequence = 1 + 1000u * static_cast<uint32_t>(i)},
                                  parameter));
  }
  // The two SLP versions need a table each: dialect and character encoding are compared for
  // version 1 only, the extension offset and the transaction ID for version 2 only.
  Compare(
      {.tsharkProto = "srvloc",
       .layerTitles = {"SLP ( Service Location Protocol )"},
       .fields = {{"Version                          : ", "srvloc.version"},
                  {"Function                         : ", "srvloc.function"},
                  {"Length                           : ", "srvloc.pktlen"},
                  {"Dialect                          : ", "srvloc.dialect"},
                  {"Character Encoding               : ", "srvloc.encoding"}},
       .skipped = {{"srvloc.xid", "tshark shows no version 1 transaction ID for these messages"}}},
      slp1);
  Compare({.tsharkProto = "srvloc",
           .layerTitles = {"SLP ( Service Location Protocol )"},
           .fields = {{"Version                          : ", "srvloc.version"},
                      {"Function                         : ", "srvloc.function"},
                      {"Length                           : ", "srvloc.pktlen"},
                      {"Next Ext Offset                  : ", "srvloc.nextextoff"},
                      {"Transaction Identifier           : ", "srvloc.xid"}},
           .skipped = {}},
          slp2);
  Compare(
      {.tsharkProto = "icp",
       .layerTitles = {"ICP ( Internet Cache Protocol )"},
       .fields = {{"Opcode                 : ", "icp.opcode"},
                  {"Version                : ", "icp.version"},
                  {"Messagelength          : ", "icp.length"},
                  {"Requestnumber          : ", "icp.nr"},
                  {"Senderhostaddress      : ", "icp.sender_host_ip_address", OracleValue::kText}},
       .skipped = {{"icp.url", "the URL is part of the Data line"}}},
      icp);
  // tshark splits the first byte into version and a flags nibble; ours into version,
  // reserved bits and S.
  Compare({.tsharkProto = "cops",
           .layerTitles = {"COPS ( Common Open Policy Service )"},
           .fields = {{"Version              : ", "cops.version"},
                      {"Opcode               : ", "cops.op_code"},
                      {"Client Type          : ", "cops.client_type"},
                      {"Message Length       : ", "cops.msg_len"}},
           .skipped = {{"cops.flags", "shown as the reserved bits and S"}}},
          cops);
  // Only the header's three fields are compared, because the two decodes divide the bytes behind
  // them differently. One table serves both transports, as the list holds UDP and TCP frames in
  // turn.
  Compare({.tsharkProto = "rsip",
           .layerTitles = {"RSIP(  Realm Specific IP)"},
           .fields = {{"Version             : ", "rsip.version"},
                      {"Type                : ", "rsip.message_type"},
                      {"Length              : ", "rsip.message_length"}},
           .skipped = {{"rsip.parameter.type", "tshark reads a 16-bit parameter length, this "
                                               "decoder one byte: the case tables"},
                       {"rsip.parameter.length", "a 16-bit length for tshark, one byte here"},
                       {"rsip.parameter.value", "the first parameter's value is its Data line"}}},
          rsip);
}

}  // namespace
