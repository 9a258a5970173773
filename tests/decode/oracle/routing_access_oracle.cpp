// RIP, RIPng, BGP, OLSR, HSRP, LDP, RADIUS, TACACS, TACACS+, PPTP, XOT, ISAKMP and the NetBIOS
// datagram and session services against tshark's dissections of the same frames, reached
// through IPv4 and the TCP or UDP port dispatch.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/layer_cases.h"
#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// Each test writes out a message or fills one with random bytes, sets the bytes that steer the
// dissection (versions, types, lengths), wraps it in a UDP or TCP frame and passes the frames with
// its table to ExpectSameAsTshark. That function checks the field names, then that our decode
// reaches the layer, then the values. Where our line shows hex and tshark shows text, a row names
// a converter built on HexToBytes, which reads digits in pairs, drops an odd last one and throws
// on a pair that does not start with a hex digit.
Bytes HexToBytes(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// 32 hex digits as tshark writes an IPv6 address.
std::optional<std::string> Ipv6Text(const std::string& value) {
  // substr(2) drops the "0x" and throws if the value is shorter than two characters.
  const Bytes bytes = HexToBytes(value.substr(2));
  // Any other size yields nullopt, which leaves the line out of the comparison instead of
  // reporting it as different.
  if (bytes.size() != 16) return std::nullopt;
  char text[INET6_ADDRSTRLEN] = {};
  // inet_ntop writes the shortened form, with a run of zero groups as "::", which plain grouping
  // of the digits would not give.
  if (inet_ntop(AF_INET6, bytes.data(), text, sizeof text) == nullptr) return std::nullopt;
  return std::string(text);
}

// A 32-bit hex value as tshark writes it as an IPv4 address (the LDP router identifier).
std::optional<std::string> Ipv4FromHex(const std::string& value) {
  const Bytes bytes = HexToBytes(value.substr(2, 8));
  if (bytes.size() != 4) return std::nullopt;
  return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
         std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

// Eight bytes of hex as the text tshark shows for them (up to the first zero byte).
std::optional<std::string> TextFromHex(const std::string& value) {
  // "0x636973636F000000" becomes "cisco"; a value that starts with a zero byte becomes an empty
  // text, which is still compared.
  std::string text;
  for (uint8_t byte : HexToBytes(value.substr(2))) {
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

// The layer whose title a table names is there: a frame that misses it compares nothing.
bool ReachesLayer(const Bytes& frame, const std::string& title) {
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(frame), model);
  // Looks through top-level lines only and wants the whole title to be equal, so a table's title
  // must include even its trailing spaces.
  for (int32_t top = 0; top < model.TopLevelCount(); ++top) {
    if (model.Text(model.TopLevel(top)) == title) return true;
  }
  return false;
}

// The three checks are non-fatal and run in turn, so a wrong field name does not hide a wrong
// value. Only the first layer title is looked for; a table with several would need the others
// checked as well.
void ExpectSameAsTshark(const OracleTable& table, const std::vector<Bytes>& frames) {
  EXPECT_EQ(UnknownTsharkFields(table), std::vector<std::string>{});
  for (const Bytes& frame : frames) {
    EXPECT_TRUE(ReachesLayer(frame, table.layerTitles.front())) << table.layerTitles.front();
  }
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

Bytes RandomBytes(std::mt19937& random, size_t count) {
  // The distribution is over int because the standard does not allow uint8_t there. Its algorithm
  // is left to the library, so the same seed may give other bytes elsewhere and no test should
  // depend on particular ones.
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
  return bytes;
}

// Segments of one connection with the same sequence number read as retransmissions to tshark:
// each frame gets a connection of its own.
std::vector<Bytes> TcpFrames(uint16_t port, const std::vector<Bytes>& payloads) {
  std::vector<Bytes> frames;
  // The source port sets the connections apart: payload 0 comes from 2000, payload 1 from 2001.
  // The index must stay small enough for a 16-bit port.
  for (size_t i = 0; i < payloads.size(); ++i) {
    frames.push_back(TcpFrame(
        TcpHeader{.destination = port, .source = static_cast<uint16_t>(2000 + i)}, payloads[i]));
  }
  return frames;
}

// A response (command 2): a 4-byte header and 20 bytes an entry, so 25 entries make 504 bytes.
// Entries are random except where set below.
Bytes RipMessage(uint8_t version, size_t entries, std::mt19937& random) {
  Bytes message = {2, version, 0, 0};
  for (size_t i = 0; i < entries; ++i) {
    Bytes entry = RandomBytes(random, 20);
    // Address family 2 is IP, so the bytes behind it are read as an address entry.
    entry[0] = 0;
    entry[1] = 2;
    // In version 1 the route tag (bytes 2 and 3), mask and next hop (bytes 8 to 15) are reserved
    // and must be zero.
    if (version == 1) std::fill(entry.begin() + 2, entry.begin() + 4, 0);
    if (version == 1) std::fill(entry.begin() + 8, entry.begin() + 16, 0);
    // With the upper three bytes zero, our 32-bit metric and tshark's low 16 bits are the same
    // number.
    std::fill(entry.begin() + 16, entry.begin() + 19, 0);  // metrics 0 to 255
    Append(message, entry);
  }
  return message;
}

TEST(RoutingAccessOracle, Rip) {
  // The trailing "true, 1, 2" in the rows is compareRange, scale and level: the range is compared,
  // the value is not scaled, and the line lies one step deeper, under its entry.
  const OracleTable table = {
      .tsharkProto = "rip",
      .layerTitles = {"RIP ( Routing Information Protocol )"},
      .fields =
          {
              {"Command               : ", "rip.command"},
              {"Version               : ", "rip.version"},
              {"Address Family        : ", "rip.family", OracleValue::kNumber, true, 1, 2},
              {"Route tag             : ", "rip.route_tag", OracleValue::kNumber, true, 1, 2},
              {"IPv4 Address          : ", "rip.ip", OracleValue::kText, true, 1, 2},
              {"Subnet mask           : ", "rip.netmask", OracleValue::kText, true, 1, 2},
              {"Next hop              : ", "rip.next_hop", OracleValue::kText, true, 1, 2},
              // tshark shows the metric's low 16 bits over the last two bytes; ours is the
              // whole 32-bit word.
              {"Metric                : ", "rip.metric", OracleValue::kNumber, false, 1, 2},
          },
      .skipped =
          {
              {"rip.routing_domain", "the header's reserved word is shown as such"},
              {"rip.zero_padding", "the reserved words of a version-1 entry are hex lines"},
              {"rip.unknown_address_family", "no address family is treated specially"},
          },
  };
  std::mt19937 random(520);
  // Both versions with one entry and with 25, the most a RIP message may hold.
  std::vector<Bytes> frames = {
      UdpFrame(520, RipMessage(1, 1, random), 520), UdpFrame(520, RipMessage(2, 1, random), 520),
      UdpFrame(520, RipMessage(1, 25, random), 520), UdpFrame(520, RipMessage(2, 25, random), 520)};
  // Version and entry count have periods 2 and 7, so 14 rounds pair both versions with every count
  // from 1 to 7.
  for (int i = 0; i < 20; ++i) {
    frames.push_back(UdpFrame(
        520, RipMessage(static_cast<uint8_t>(1 + i % 2), static_cast<size_t>(1 + i % 7), random),
        520));
  }
  ExpectSameAsTshark(table, frames);
}

TEST(RoutingAccessOracle, Ripng) {
  // The layer title ends in a space, which ReachesLayer needs to find it. The prefix is a hex
  // number in our line and goes through Ipv6Text before the comparison.
  const OracleTable table = {
      .tsharkProto = "ripng",
      .layerTitles = {"RIPng "},
      .fields =
          {
              {"Command          : ", "ripng.cmd"},
              {"Version          : ", "ripng.version"},
              {"IPV6Prefix     : ", "ripng.rte.ipv6_prefix", OracleValue::kText, true, 1, 2,
               Ipv6Text},
              {"RouteTag       : ", "ripng.rte.route_tag", OracleValue::kNumber, true, 1, 2},
              {"PrefixLength   : ", "ripng.rte.prefix_length", OracleValue::kNumber, true, 1, 2},
              {"Metric         : ", "ripng.rte.metric", OracleValue::kNumber, true, 1, 2},
          },
      .skipped =
          {
              {"ripng.reserved", "a number here, bytes there; the case tables cover it"},
              {"ripng.rte", "the entry line has no value"},
          },
  };
  std::mt19937 random(521);
  std::vector<Bytes> frames;
  for (int i = 0; i < 20; ++i) {
    Bytes entry = RandomBytes(random, 20);
    // Maps the random last byte to a metric of 1 to 16, where 16 means unreachable. This also
    // keeps out 0xFF, which would mark the entry as a next hop instead of a route.
    entry[19] = static_cast<uint8_t>(1 + entry[19] % 16);
    frames.push_back(
        UdpFrame(521, Joined<uint8_t>({{static_cast<uint8_t>(1 + i % 2), 1, 0, 0}, entry}), 521));
  }
  ExpectSameAsTshark(table, frames);
}

TEST(RoutingAccessOracle, BgpFirstMessageOfTwo) {
  // tshark dissects both messages of a segment, but its instances of bgp count only up to the
  // number of our own layers, so a second message adds no mismatch.
  const OracleTable table = {
      .tsharkProto = "bgp",
      .layerTitles = {"BGP ( Border Gateway Protocol )"},
      .fields =
          {
              {"Marker               : ", "bgp.marker", OracleValue::kHexBytes},
              {"Length               : ", "bgp.length"},
              {"Type                 : ", "bgp.type"},
          },
      .skipped = {{"bgp.marker_invalid", "the marker is shown, never checked"}},
  };
  // 16 marker bytes, a 2-byte length and the type make 19, the whole of a keepalive (type 4).
  const Bytes keepAlive = Joined<uint8_t>({Bytes(16, 0xFF), {0, 19, 4}});
  // A notification (type 3) adds an error code and subcode, hence 21. Its length differs from the
  // keepalive's behind it, so a mix-up of the two would show.
  const Bytes notification = Joined<uint8_t>({Bytes(16, 0xFF), {0, 21, 3, 6, 2}});
  ExpectSameAsTshark(table,
                     TcpFrames(179, {Joined<uint8_t>({keepAlive, keepAlive}),
                                     Joined<uint8_t>({notification, keepAlive}), keepAlive}));
}

TEST(RoutingAccessOracle, Olsr) {
  const OracleTable table = {
      .tsharkProto = "olsr",
      .layerTitles = {"OLSR( Optimized Link State Routing )"},
      .fields =
          {
              {"Packetlength                 : ", "olsr.packet_len"},
              {"Packetsequencenumber         : ", "olsr.packet_seq_num"},
              {"MessageType               : ", "olsr.message_type", OracleValue::kNumber, true, 1,
               2},
              {"MessageSize               : ", "olsr.message_size", OracleValue::kNumber, true, 1,
               2},
              {"Originatoraddress         : ", "olsr.origin_addr", OracleValue::kText, true, 1, 2},
              {"TTL                       : ", "olsr.ttl", OracleValue::kNumber, true, 1, 2},
              {"HopCount                  : ", "olsr.hop_count", OracleValue::kNumber, true, 1, 2},
              {"Messagesequencenumber     : ", "olsr.message_seq_num", OracleValue::kNumber, true,
               1, 2},
          },
      .skipped =
          {
              {"olsr.vtime", "the validity time is the raw byte, not converted to seconds"},
              {"olsr.message", "the message group line has no value"},
              {"olsr.htime", "the message body lies in the Data line"},
              {"olsr.willingness", "the message body lies in the Data line"},
              {"olsr.neighbor_addr", "the message body lies in the Data line"},
          },
  };
  // One MID message (type 3) carrying one interface address: 4 + 12 + 4 bytes.
  const Bytes mid = {0, 20, 0x12, 0x34, 3,    0x86, 0,  16, 10, 0,
                     0, 1,  255,  0,    0xAB, 0xCD, 10, 0,  0,  2};
  // Two lengths have to agree with the bytes: the message size of 16 counts its own header and
  // address, the packet length of 20 adds the packet header. A second address would make them 20
  // and 24.
  ExpectSameAsTshark(table, {UdpFrame(698, mid, 698)});
}

Bytes ToAllRouters(Bytes frame) {
  const uint8_t allRouters[] = {224, 0, 0, 2};
  std::copy(std::begin(allRouters), std::end(allRouters), frame.begin() + 30);
  return frame;
}

TEST(RoutingAccessOracle, Hsrp) {
  const OracleTable table = {
      .tsharkProto = "hsrp",
      .layerTitles = {"HSRP ( Hot Standby Router Protocol )"},
      .fields =
          {
              {"Version              : ", "hsrp.version"},
              {"Opcode               : ", "hsrp.opcode"},
              {"State                : ", "hsrp.state"},
              {"Hello Time           : ", "hsrp.hellotime"},
              {"Hold Time            : ", "hsrp.holdtime"},
              {"Priority             : ", "hsrp.priority"},
              {"Group                : ", "hsrp.group"},
              {"Reserved             : ", "hsrp.reserved"},
              {"AuthenticationData   : ", "hsrp.auth_data", OracleValue::kText, true, 1, 1,
               TextFromHex},
              {"Virtual IP Address   : ", "hsrp.virt_ip", OracleValue::kText},
          },
      .skipped = {},
  };
  std::mt19937 random(1985);
  std::vector<Bytes> frames;
  const uint8_t states[] = {0, 1, 2, 4, 8, 16};
  for (int i = 0; i < 20; ++i) {
    Bytes message = RandomBytes(random, 20);
    message[0] = 0;
    // Opcodes cycle through 0 to 2 and states through six values, so a state comes with the same
    // opcode each time: state 4, at index 3, is paired with opcode 0.
    message[1] = static_cast<uint8_t>(i % 3);
    message[2] = states[static_cast<size_t>(i) % std::size(states)];
    // Five letters, two written zeros and the literal's own terminator are exactly the eight bytes
    // copied next. A shorter literal would be read past its end.
    const char auth[] = "cisco\0\0";
    std::copy(auth, auth + 8, message.begin() + 8);
    frames.push_back(ToAllRouters(UdpFrame(1985, message, 1985)));
  }
  ExpectSameAsTshark(table, frames);
}

TEST(RoutingAccessOracle, LdpOverTcpAndUdp) {
  const OracleTable table = {
      .tsharkProto = "ldp",
      .layerTitles = {"LDP ( Label Distribution Protocol )"},
      .fields =
          {
              {"Version             : ", "ldp.hdr.version"},
              {"Length              : ", "ldp.hdr.pdu_len"},
              {"LSRID               : ", "ldp.hdr.ldpid.lsr", OracleValue::kText, true, 1, 1,
               Ipv4FromHex},
              {"Labelspace          : ", "ldp.hdr.ldpid.lsid"},
          },
      .skipped = {},
  };
  // A Hello message (type 0x0100, length 4 + 8, id 1) with a Common Hello Parameters TLV.
  const Bytes hello = {0x01, 0x00, 0, 12, 0, 0, 0, 1, 0x04, 0x00, 0, 4, 0, 15, 0, 0};
  // The PDU length leaves out the version and itself: 6 bytes of LDP identifier and 16 of hello
  // give 22.
  const Bytes pdu = Joined<uint8_t>({{0, 1, 0, 22, 10, 0, 0, 1, 0, 0}, hello});
  Bytes other = pdu;
  other[4] = 192;
  other[9] = 7;
  ExpectSameAsTshark(table,
                     {UdpFrame(646, pdu, 646), TcpFrame(646, pdu), UdpFrame(646, other, 646)});
}

TEST(RoutingAccessOracle, RadiusAccessRequest) {
  const OracleTable table = {
      .tsharkProto = "radius",
      .layerTitles = {"RADIUS( Remote Authentication Dial-In User Service )"},
      .fields =
          {
              {"Code                  : ", "radius.code"},
              {"indentifier           : ", "radius.id"},
              {"Length                : ", "radius.length"},
              {"Authenticator         : ", "radius.authenticator", OracleValue::kHexBytes},
          },
      .skipped =
          {
              {"radius.avp.type", "only the first attribute's type is shown; tshark has them all"},
              {"radius.avp.length", "only the first attribute's length is shown"},
              {"radius.User_Name", "attribute values lie in the Data line"},
          },
  };
  // The two zeros hold the place of the length, which is known once the attributes are appended.
  Bytes request = {1, 0x2A, 0, 0};
  // The authenticator runs 0x01, 0x11, 0x21 up to 0xF1: no byte repeats, so a shifted or reordered
  // range cannot pass.
  for (uint8_t i = 0; i < 16; ++i) request.push_back(static_cast<uint8_t>(0x10 * i + 1));
  // An attribute's length counts its type and length bytes as well: 2 + 5 letters = 7.
  Append(request, {1, 7, 'k', 'o', 'r', 'v', 'x'});  // User-Name
  Append(request, {2, 18});                          // User-Password
  Append(request, Bytes(16, 0x5C));
  Append(request, {4, 6, 10, 0, 0, 1});  // NAS-IP-Address
  Append(request, {5, 6, 0, 0, 0, 3});   // NAS-Port
  // Only the low length byte is written, so the request must stay below 256 bytes; here it is 20 +
  // 7 + 18 + 6 + 6 = 57.
  request[3] = static_cast<uint8_t>(request.size());
  ExpectSameAsTshark(table, {UdpFrame(1812, request)});
}

TEST(RoutingAccessOracle, TacacsVersionsZeroAndOneTwentyEight) {
  const OracleTable table = {
      .tsharkProto = "tacacs",
      .layerTitles = {"TACACS"},
      .fields =
          {
              {"Version                : ", "tacacs.version"},
              {"Type                   : ", "tacacs.type"},
              {"Nonce                  : ", "tacacs.nonce"},
              {"Usernamelength         : ", "tacacs.userlen"},
              {"Passwordlength         : ", "tacacs.passlen"},
              {"Response               : ", "tacacs.response"},
              {"Reason                 : ", "tacacs.reason"},
              {"Result1                : ", "tacacs.result1"},
              {"Destinationaddress     : ", "tacacs.destaddr", OracleValue::kText},
              {"Destinationport        : ", "tacacs.destport"},
              {"Line                   : ", "tacacs.line"},
              {"Result2                : ", "tacacs.result2"},
              {"Result3                : ", "tacacs.result3"},
          },
      .skipped =
          {
              {"tacacs.username", "the body is the Data line"},
              {"tacacs.password", "the body is the Data line"},
          },
  };
  // The short version-0 form: version, type, a 2-byte nonce and the two text lengths, then user
  // name and password, whose sizes must equal those lengths.
  const Bytes simple =
      Joined<uint8_t>({{0, 1, 0x12, 0x34, 4, 4}, {'u', 's', 'e', 'r', 'p', 'a', 's', 's'}});
  std::mt19937 random(49);
  // Twelve zero bytes bring the 14-byte message to 26, the size of the extended header used below.
  std::vector<Bytes> frames = {UdpFrame(49, Joined<uint8_t>({simple, Bytes(12, 0)}))};
  for (int i = 0; i < 10; ++i) {
    Bytes extended = RandomBytes(random, 26);
    extended[0] = 128;
    // Ten rounds give types 1 to 10.
    extended[1] = static_cast<uint8_t>(1 + i % 11);
    // The name and password lengths are cleared because the message ends with its 26-byte header
    // and no text follows.
    extended[4] = 0;
    extended[5] = 0;
    frames.push_back(UdpFrame(49, extended));
  }
  ExpectSameAsTshark(table, frames);
}

TEST(RoutingAccessOracle, TacacsPlus) {
  const OracleTable table = {
      .tsharkProto = "tacplus",
      .layerTitles = {"TACACS+"},
      .fields =
          {
              // tshark 4.0 gives the whole first byte as the major version.
              {"Major Version               : ", "tacplus.majvers", OracleValue::kHighNibble},
              {"Minor Version               : ", "tacplus.minvers"},
              {"Packet Type                 : ", "tacplus.type"},
              {"Sequence number             : ", "tacplus.seqno"},
              {"Flags                       : ", "tacplus.flags"},
              {"Session ID                  : ", "tacplus.session_id"},
              {"Packet Length               : ", "tacplus.packet_len"},
          },
      .skipped = {},
  };
  std::mt19937 random(4949);
  std::vector<Bytes> payloads;
  for (int i = 0; i < 10; ++i) {
    Bytes header = RandomBytes(random, 12);
    // Major version 12 in the high nibble, minor version 0 or 1 in the low one. For 0xC1 our major
    // line says 12 while tshark gives the whole byte, which kHighNibble allows for.
    header[0] = static_cast<uint8_t>(0xC0 | (i % 2));
    header[1] = static_cast<uint8_t>(1 + i % 3);
    header[3] = 1;  // unencrypted
    const Bytes body(8, 0);
    // The body length is 32 bits big-endian in bytes 8 to 11. Left random, it would promise far
    // more data than the segment holds.
    header[8] = header[9] = header[10] = 0;
    header[11] = static_cast<uint8_t>(body.size());
    payloads.push_back(Joined<uint8_t>({header, body}));
  }
  ExpectSameAsTshark(table, TcpFrames(49, payloads));
}

TEST(RoutingAccessOracle, PptpAndXot) {
  const OracleTable pptp = {
      .tsharkProto = "pptp",
      .layerTitles = {"PPTP ( Point-to-Point Tunneling Protocol )"},
      .fields =
          {
              {"Length               : ", "pptp.length"},
              {"MsgType              : ", "pptp.type"},
              {"Magic Cookie         : ", "pptp.magic_cookie"},
          },
      .skipped = {{"pptp.control_message_type", "the message body lies in the Data line"}},
  };
  // An Echo-Request: 16 bytes, control message type 5, identifier.
  const Bytes echo = {0, 16, 0, 1, 0x1A, 0x2B, 0x3C, 0x4D, 0, 5, 0, 0, 0, 0, 0, 9};
  // The message's own length of 16 counts all its bytes, including the length field.
  ExpectSameAsTshark(pptp, {TcpFrame(1723, echo)});
  const OracleTable xot = {
      .tsharkProto = "xot",
      .layerTitles = {"XOT ( X.25 over TCP )"},
      .fields =
          {
              {"Version              : ", "xot.version"},
              {"Length               : ", "xot.length"},
          },
      .skipped = {},
  };
  // A Call Request behind the header.
  const Bytes call = {0, 0, 0, 5, 0x10, 0x01, 0x0B, 0x00, 0x00};
  // Here the length of 5 counts only the X.25 packet behind the 4-byte header, unlike the PPTP
  // length above.
  ExpectSameAsTshark(xot, {TcpFrame(1998, call)});
}

TEST(RoutingAccessOracle, Isakmp) {
  // The three flag rows are compared by value alone, without ranges, and sit at level 2 because
  // they are lines under the Flags line.
  const OracleTable table = {
      .tsharkProto = "isakmp",
      .layerTitles = {"ISAKMP(  Internet Security Association and Key Management Protocol )"},
      .fields =
          {
              {"Initiatorcookie           : ", "isakmp.ispi", OracleValue::kHexBytes},
              {"Respondercookie           : ", "isakmp.rspi", OracleValue::kHexBytes},
              {"Nextpayload               : ", "isakmp.nextpayload"},
              {"Mjrversion                : ", "isakmp.mjver"},
              {"Mnrversion                : ", "isakmp.mnver"},
              {"Exchangetype              : ", "isakmp.exchangetype"},
              {"Authenticationonly     : ", "isakmp.flag_a", OracleValue::kNumber, false, 1, 2},
              {"Commit                 : ", "isakmp.flag_c", OracleValue::kNumber, false, 1, 2},
              {"Encryption             : ", "isakmp.flag_e", OracleValue::kNumber, false, 1, 2},
              {"MessageID                 : ", "isakmp.messageid"},
              {"Length                    : ", "isakmp.length"},
          },
      .skipped =
          {
              {"isakmp.version", "shown as its two nibbles"},
              {"isakmp.flags", "the Flags line has no value; its bits have lines"},
              {"isakmp.typepayload", "payloads are not followed"},
          },
  };
  std::mt19937 random(500);
  std::vector<Bytes> frames;
  for (int i = 0; i < 10; ++i) {
    Bytes header = RandomBytes(random, 28);
    header[16] = 0;  // no payload follows
    // Major version 1 in the high nibble, minor version 0 in the low one.
    header[17] = 0x10;
    header[18] = static_cast<uint8_t>(2 + i % 4);
    // Counts through the eight combinations of the three flag bits: encryption 1, commit 2,
    // authentication only 4. The last two of the ten frames repeat the first two.
    header[19] = static_cast<uint8_t>(i % 8);
    // The 32-bit length is 28, the bare header, in keeping with the next payload of 0 set above.
    header[24] = header[25] = header[26] = 0;
    header[27] = 28;
    frames.push_back(UdpFrame(500, header, 500));
  }
  ExpectSameAsTshark(table, frames);
}

TEST(RoutingAccessOracle, NetbiosDatagramAndSession) {
  const OracleTable datagram = {
      .tsharkProto = "nbdgm",
      .layerTitles = {"Netbios Datagram Service"},
      .fields =
          {
              {"Message Type         : ", "nbdgm.type"},
              {"Source End-Node type : ", "nbdgm.node_type", OracleValue::kNumber, false},
              {"FIRST packet flag    : ", "nbdgm.first", OracleValue::kNumber, false},
              {"MORE flag            : ", "nbdgm.next", OracleValue::kNumber, false},
              {"DGM ID               : ", "nbdgm.dgram_id", OracleValue::kParenDecimal},
              {"Source IP Address    : ", "nbdgm.src.ip", OracleValue::kText},
              {"Source Port          : ", "nbdgm.src.port"},
              {"DGM Length           : ", "nbdgm.dgram_len"},
              {"Packet Offset        : ", "nbdgm.pkt_offset"},
          },
      .skipped =
          {
              {"nbdgm.flags", "the flags byte is shown as its four values"},
              {"nbdgm.source_name", "names lie in the Data line"},
              {"nbdgm.destination_name", "names lie in the Data line"},
          },
  };
  // A direct group datagram (0x11) of 48 bytes: header, two 34-byte encoded names cut to fit.
  Bytes message = {0x11, 0x0A, 0x12, 0x34, 192, 168, 1, 1, 0, 138, 0, 0x22, 0, 0};
  // One encoded name: the count 0x20, 32 letters and a closing zero make 34 bytes, which is the
  // datagram length 0x22 in the header. With the 14 header bytes the message has 48.
  Append(message, {0x20});
  // Each letter stands for a nibble counted from 'A', so 32 of them spell a name of 16 zero bytes.
  for (int i = 0; i < 32; ++i) message.push_back('A');
  message.push_back(0);
  ExpectSameAsTshark(datagram, {UdpFrame(138, message, 138)});

  const OracleTable session = {
      .tsharkProto = "nbss",
      .layerTitles = {"Netbios Session Service"},
      .fields =
          {
              {"Type                 : ", "nbss.type"},
              {"E                    : ", "nbss.flags.e", OracleValue::kNumber, false},
              // tshark reads the length over three bytes with the E bit; ours is the 16-bit
              // field, the same number while E is clear.
              {"Length               : ", "nbss.length", OracleValue::kNumber, false},
          },
      .skipped = {{"nbss.flags", "the flags byte is shown as its two values"}},
  };
  // A keepalive (0x85) and a positive response (0x82) consist of the 4-byte header alone, so their
  // length is 0 and the E bit is clear.
  ExpectSameAsTshark(session, TcpFrames(139, {{0x85, 0, 0, 0}, {0x82, 0, 0, 0}}));
}

}  // namespace
