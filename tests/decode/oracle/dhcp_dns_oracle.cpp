// DHCP and DNS against tshark: the DHCP header and each option's code, range and value over
// discover, offer, request and ack; the DNS header of queries and responses over UDP and TCP.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "decode/core/field_text.h"
#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/transport_frames.h"

namespace {

using namespace decodetest;

// The option's code: the three digits that open its line. tshark shows the End option's type
// as 0 (its item's byte is FF).
std::optional<std::string> OptionCode(const std::string& value) {
  // The table entry that uses this has an empty label, so the text itself must show that a line is
  // an option. "053 DHCP message type : 1" passes, as its first character that is no digit is at
  // index 3; a shorter run of digits gives no value.
  if (value.size() < 3 || value.find_first_not_of("0123456789") < 3) return std::nullopt;
  const int code = std::stoi(value.substr(0, 3));
  // Going through a number drops the leading zeros: "053" becomes "53", the way tshark writes it.
  return std::to_string(code == 255 ? 0 : code);
}

// tshark shows the cookie as a dotted address.
std::optional<std::string> CookieAsAddress(const std::string& value) {
  // Skips the "0x" and reads eight hex digits. The line must have that form, since `std::stoul`
  // throws when it finds no digits.
  const auto cookie = static_cast<uint32_t>(std::stoul(value.substr(2, 8), nullptr, 16));
  const std::array<uint8_t, 4> bytes = {
      static_cast<uint8_t>(cookie >> 24), static_cast<uint8_t>(cookie >> 16),
      static_cast<uint8_t>(cookie >> 8), static_cast<uint8_t>(cookie)};
  return decode::IpToText(decode::FrameReader(bytes), 0);
}

// A list option shows each item followed by " , "; one item here.
std::optional<std::string> SingleListItem(const std::string& value) {
  return value.ends_with(" , ") ? value.substr(0, value.size() - 3) : value;
}

OracleField OptionValue(const char* label, const char* field, OracleValue kind,
                        OurValue ourValue = nullptr) {
  return {.label = label,
          .tsharkField = field,
          .kind = kind,
          .compareRange = false,
          .ourValue = ourValue};
}

// An option line is compared in two ways: once by its code and range through the entry with the
// empty label, and once by its value through the entry with its own label. Each option that the
// frames below carry, apart from End, has such a value entry.
const OracleTable kDhcp = {
    .tsharkProto = "dhcp",
    .layerTitles = {"DHCP(  Dynamic Host Configuration Protocol )"},
    .fields =
        {
            {"Opcode                     : ", "dhcp.type"},
            {"Hardware Type              : ", "dhcp.hw.type"},
            {"Hardware Address Length    : ", "dhcp.hw.len"},
            {"Hopcount                   : ", "dhcp.hops"},
            {"Transaction ID             : ", "dhcp.id"},
            {"Number Of Seconds          : ", "dhcp.secs"},
            {"Flags                      : ", "dhcp.flags"},
            {"Client IP Address          : ", "dhcp.ip.client", OracleValue::kText},
            {"Your IP Address            : ", "dhcp.ip.your", OracleValue::kText},
            {"Server IP Address          : ", "dhcp.ip.server", OracleValue::kText},
            {"Gateway IP Address         : ", "dhcp.ip.relay", OracleValue::kText},
            {"Server Host Name           : ", "dhcp.server", OracleValue::kText},
            {"Boot File Name             : ", "dhcp.file", OracleValue::kText},
            {.label = "Magic Cookie               : ",
             .tsharkField = "dhcp.cookie",
             .kind = OracleValue::kText,
             .ourValue = CookieAsAddress},
            // The option line spans code, length and value, as tshark's option item does.
            {.label = "", .tsharkField = "dhcp.option.type", .ourValue = OptionCode},
            OptionValue("053 DHCP message type : ", "dhcp.option.dhcp", OracleValue::kNumber),
            OptionValue("001 Subnet Mask : ", "dhcp.option.subnet_mask", OracleValue::kText),
            OptionValue("003 Router : ", "dhcp.option.router", OracleValue::kText, SingleListItem),
            OptionValue("006 Domain Name Server : ", "dhcp.option.domain_name_server",
                        OracleValue::kText, SingleListItem),
            OptionValue("012 Host Name : ", "dhcp.option.hostname", OracleValue::kText),
            OptionValue("050 Requested IP Address : ", "dhcp.option.requested_ip_address",
                        OracleValue::kText),
            OptionValue("051 IP address lease time : ", "dhcp.option.ip_address_lease_time",
                        OracleValue::kNumber),
            OptionValue("054 Server identifier : ", "dhcp.option.dhcp_server_id",
                        OracleValue::kText),
            OptionValue("057 Maximum DHCP message size : ", "dhcp.option.dhcp_max_message_size",
                        OracleValue::kNumber),
        },
    .skipped =
        {
            {"dhcp.hw.mac_addr", "the line shows all sixteen address bytes"},
            {"dhcp.hw.addr_padding", "the line shows all sixteen address bytes"},
            {"dhcp.flags.bc", "a bit line under Flags, shown as its bit pattern"},
            {"dhcp.flags.reserved", "a bit line under Flags, shown as its bit pattern"},
            {"dhcp.option.length", "in the option line's range, compared with dhcp.option.type"},
            {"dhcp.option.value", "each option group shows its value in its own form"},
            {"dhcp.option.request_list_item", "the list is one line of hex bytes"},
            {"dhcp.option.end", "the End line: its code is compared with dhcp.option.type"},
        },
};

// Message types as option 53 carries them; 4, a decline, is not sent here.
constexpr uint8_t kDiscover = 1, kOffer = 2, kRequest = 3, kAck = 5;

// Builds one message: the 236-byte fixed header, the magic cookie, option 53 with `type`, the
// options in `more` and the End option. `more` must hold whole options, each with code, length and
// value, and must not bring an End of its own.
Bytes DhcpFrame(uint8_t op, uint8_t type, const Bytes& more, uint16_t source) {
  Bytes message(240, 0);
  message[0] = op;
  message[1] = 1;
  message[2] = 6;
  message[3] = 1;
  // Gives the transaction ID 3C 4D 5E 6F, four different bytes, so that a wrong order would show.
  for (size_t i = 0; i < 4; ++i) message[4 + i] = static_cast<uint8_t>(0x3C + i * 0x11);
  message[9] = 4;
  message[10] = 0x80;
  // The commas make this one statement, so all four bytes depend on the condition: only replies
  // offer the address 10.0.0.9.
  if (op == 2) message[16] = 10, message[17] = 0, message[18] = 0, message[19] = 9;
  for (uint8_t i = 0; i < 6; ++i) message[28 + i] = static_cast<uint8_t>(0x10 + i);
  // The host name field starts at 44 and the boot file field at 108. The zeros already in the
  // buffer end both strings, so the loops copy the letters only.
  for (uint8_t i = 0; i < 6; ++i) message[44 + i] = static_cast<uint8_t>("server"[i]);
  for (uint8_t i = 0; i < 8; ++i) message[108 + i] = static_cast<uint8_t>("boot.img"[i]);
  const Bytes cookie = {0x63, 0x82, 0x53, 0x63, 53, 1, type};
  // Inserting at 236 puts the cookie at 236 to 239 and option 53 at 240 to 242, and pushes the
  // buffer's last four zeros to 243 to 246.
  message.insert(message.begin() + 236, cookie.begin(), cookie.end());
  // Cuts those four zeros off again, so that the next option starts right behind option 53. Left
  // in, they would stand between the options as padding.
  message.resize(243);
  Append(message, more);
  message.push_back(255);
  return UdpFrame(67, message, source);
}

TEST(DhcpDnsOracle, FieldNamesAreTsharks) {
  EXPECT_EQ(UnknownTsharkFields(kDhcp), std::vector<std::string>{});
}

TEST(DhcpDnsOracle, DiscoverOfferRequestAckMatch) {
  const std::vector<Bytes> frames = {
      DhcpFrame(1, kDiscover, {57, 2, 0x05, 0xDC, 12, 4, 'h', 'o', 's', 't'}, 68),
      DhcpFrame(2, kOffer, {1, 4, 255, 255, 255, 0, 3, 4,    10,   0,  0, 1,  6, 4, 10,
                            0, 0, 2,   51,  4,   0, 1, 0x51, 0x80, 54, 4, 10, 0, 0, 1},
                67),
      DhcpFrame(1, kRequest, {50, 4, 10, 0, 0, 9, 54, 4, 10, 0, 0, 1}, 68),
      DhcpFrame(2, kAck, {51, 4, 0, 0, 0x0E, 0x10, 54, 4, 10, 0, 0, 1, 1, 4, 255, 255, 0, 0}, 67),
  };
  for (const std::string& fault : CompareWithTshark(kDhcp, frames)) ADD_FAILURE() << fault;
}

// Builds the table for either queries or responses, as tshark shows some flags in responses only.
// A list of frames must therefore hold one kind and go with the matching value of `responses`.
OracleTable DnsTable(bool responses) {
  OracleTable table = {
      .tsharkProto = "dns",
      .layerTitles = {"DNS ( Domain Name System )"},
      .fields =
          {
              {"Length               : ", "dns.length"},
              {"Identification       : ", "dns.id"},
              // tshark's flag fields cover both flag bytes; ours the byte that holds the bit.
              {"Query/Response       : ", "dns.flags.response", OracleValue::kNumber, false},
              {"Opcode               : ", "dns.flags.opcode", OracleValue::kNumber, false},
              {"Truncated            : ", "dns.flags.truncated", OracleValue::kNumber, false},
              {"Recursion Desired    : ", "dns.flags.recdesired", OracleValue::kNumber, false},
              {"Z                    : ", "dns.flags.z", OracleValue::kNumber, false},
              {"Checking Disabledd   : ", "dns.flags.checkdisable", OracleValue::kNumber, false},
              {"Question Count       : ", "dns.count.queries"},
              {"Answer Count         : ", "dns.count.answers"},
              {"Authority Count      : ", "dns.count.auth_rr"},
              {"Additional Count     : ", "dns.count.add_rr"},
          },
      .skipped =
          {
              {"dns.flags", "one line a flag, no line for both bytes"},
              {"dns.qry.name", "the sections are one Data line, not decoded"},
              {"dns.a", "the sections are one Data line, not decoded"},
              {"dns.resp.ttl", "the sections are one Data line, not decoded"},
              {"dns.response_to", "no state between frames"},
          },
  };
  const std::vector<OracleField> responseOnly = {
      {"Authoritative Answer : ", "dns.flags.authoritative", OracleValue::kNumber, false},
      {"Recursion Available  : ", "dns.flags.recavail", OracleValue::kNumber, false},
      {"Authenticated data   : ", "dns.flags.authenticated", OracleValue::kNumber, false},
      {"Return code          : ", "dns.flags.rcode", OracleValue::kNumber, false},
  };
  // Each of the four flags ends up in exactly one list: compared for responses, or skipped with
  // its reason for queries.
  for (const OracleField& field : responseOnly) {
    if (responses) {
      table.fields.push_back(field);
    } else {
      table.skipped.push_back({field.tsharkField, "tshark shows it in responses only"});
    }
  }
  return table;
}

// A 12-byte header and one question for "www", type A and class IN, 21 bytes in all. `answer` sets
// the answer count and adds the record, but the response bit is the caller's to set in `flags1`.
Bytes DnsMessage(uint16_t id, uint8_t flags1, uint8_t flags2, bool answer) {
  Bytes message = {static_cast<uint8_t>(id >> 8),
                   static_cast<uint8_t>(id),
                   flags1,
                   flags2,
                   0,
                   1,
                   0,
                   answer ? uint8_t{1} : uint8_t{0},
                   0,
                   0,
                   0,
                   0,
                   3,
                   'w',
                   'w',
                   'w',
                   0,
                   0,
                   1,
                   0,
                   1};
  if (answer) Append(message, {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 10, 0, 0, 1});
  return message;
}

Bytes OverTcp(const Bytes& message, uint16_t source) {
  // Over TCP a DNS message has its length in front, high byte first and without counting these two
  // bytes: a query of 21 bytes gets 0, 21. This is the value that the table's "Length" line shows.
  Bytes framed = {static_cast<uint8_t>(message.size() >> 8), static_cast<uint8_t>(message.size())};
  Append(framed, message);
  return TcpFrame({.destination = 53, .source = source}, framed);
}

TEST(DhcpDnsOracle, DnsQueriesOverUdpAndTcp) {
  // The flag bytes set different bits in turn: recursion desired, then checking disabled alone,
  // then truncated with recursion desired. The response bit stays clear in all four.
  const std::vector<Bytes> frames = {
      UdpFrame(53, DnsMessage(0x1234, 0x01, 0x00, false)),
      UdpFrame(53, DnsMessage(0xBEEF, 0x00, 0x10, false), 1025),
      UdpFrame(53, DnsMessage(0x0001, 0x03, 0x00, false), 1026),
      OverTcp(DnsMessage(0x4321, 0x01, 0x00, false), 5000),
  };
  const OracleTable table = DnsTable(false);
  EXPECT_EQ(UnknownTsharkFields(table), std::vector<std::string>{});
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

TEST(DhcpDnsOracle, DnsResponsesOverUdpAndTcp) {
  // Between them the frames set each of the flags that only responses show. 0x85 is an
  // authoritative response, 0x83 in the second flag byte is return code 3, and 0xA5 joins
  // recursion available, authenticated data and return code 5. Two of the responses have no answer
  // record, so the answer count is seen as 0 as well as 1.
  const std::vector<Bytes> frames = {
      UdpFrame(53, DnsMessage(0x1234, 0x85, 0x80, true)),
      UdpFrame(53, DnsMessage(0x2222, 0x81, 0x83, false), 1025),
      UdpFrame(53, DnsMessage(0x3333, 0x83, 0xA5, false), 1026),
      OverTcp(DnsMessage(0x4321, 0x81, 0x80, true), 5001),
  };
  const OracleTable table = DnsTable(true);
  EXPECT_EQ(UnknownTsharkFields(table), std::vector<std::string>{});
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

}  // namespace
