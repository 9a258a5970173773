// The OSPF layer against tshark's ospf dissection, one table a packet type (lines of other
// labels stand behind the same tshark fields in other types).
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/oracle/seeded_bytes.h"

namespace {

using namespace decodetest;

// Each test builds packet bodies from seeded random bytes, overwrites those that steer the
// dissection, lets Packet prepend the OSPF header, wraps the result as IPv4 protocol 89 and hands
// a group of frames with one table to Compare. Frames are grouped by packet type because a table's
// rows apply to every frame it is given. The tables are namespace constants built from kHeader,
// kLsaHeader and kSkipped, so those three must stay defined above them: constants in one file are
// initialised in the order they are written.
constexpr uint8_t kOspf = 89;

// Joins the parts in the order given, copying the rows because the elements of an initializer_list
// are const. It lets the common header rows stand in front of the rows of one packet type.
std::vector<OracleField> Fields(std::initializer_list<std::vector<OracleField>> parts) {
  std::vector<OracleField> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<OracleField> kHeader = {
    {"Version             : ", "ospf.version"},
    {"Type                : ", "ospf.msg"},
    {"Length              : ", "ospf.packet_length"},
    {"RouterID            : ", "ospf.srcrouter", OracleValue::kText},
    {"AreaID              : ", "ospf.area_id", OracleValue::kText},
    {"Checksum            : ", "ospf.checksum"},
    {"Authentication Type  : ", "ospf.auth.type"},
};
// An LSA header repeats within a packet, so the second "Age" line is compared with the second
// ospf.lsa.age, and so on. Age is read from its parentheses, since its hex is printed without
// "0x".
const std::vector<OracleField> kLsaHeader = {
    {"Age           : ", "ospf.lsa.age", OracleValue::kParenDecimal},
    {"Options       : ", "ospf.v2.options"},
    {"Type          : ", "ospf.lsa"},
    {"LinkState ID  : ", "ospf.lsa.id", OracleValue::kText},
    {"Advertising Router : ", "ospf.advrouter", OracleValue::kText},
    {"Sequence Num  : ", "ospf.lsa.seqnum"},
    {"Checksum      : ", "ospf.lsa.chksum"},
    {"Length        : ", "ospf.lsa.length"},
};
// One list serves the five tables, although some entries concern a single packet type. The names
// are checked along with the compared ones, so a misspelt entry fails FieldNamesAreTsharks.
const std::vector<SkippedField> kSkipped = {
    {"ospf.auth.none", "the authentication value is one 8-byte number whatever its type"},
    {"ospf.auth.simple", "the authentication value is one 8-byte number whatever its type"},
    {"ospf.hello.active_neighbor", "numbered labels; the case tables compare the neighbours"},
    {"ospf.dbd.i", "bit lines of the Flags line, whose value ospf.dbd is compared"},
    {"ospf.v2.options.e", "bit lines of the options line, whose value is compared"},
    {"ospf.v2.router.lsa.flags.b", "bit lines of the flags line, whose value is compared"},
    {"ospf.lsa.router.metric0",
     "one line holds the TOS count and the metric; the count is compared"},
};

OracleTable Table(std::vector<OracleField> fields) {
  return {.tsharkProto = "ospf",
          .layerTitles = {"OSPF ( Open Shortest Path First Routing Protocol)"},
          .fields = std::move(fields),
          .skipped = kSkipped};
}

// The seven rows cover the fixed 20 bytes of a hello: mask 4, interval 2, options 1, priority 1,
// dead interval 4 and two router addresses of 4.
const OracleTable kHello = Table(Fields(
    {kHeader,
     {{"Network Mask        : ", "ospf.hello.network_mask", OracleValue::kText},
      {"Hello Interval      : ", "ospf.hello.hello_interval"},
      {"Optional capabilities : ", "ospf.v2.options"},
      {"Router Priority     : ", "ospf.hello.router_priority"},
      {"Router Dead Interval: ", "ospf.hello.router_dead_interval"},
      {"Designed Router     : ", "ospf.hello.designated_router", OracleValue::kText},
      {"Backup Designed Router : ", "ospf.hello.backup_designated_router", OracleValue::kText}}}));
// A description's own sequence line has the LSA headers' label: its frames carry no headers.
const OracleTable kDescription = Table(Fields({kHeader,
                                               {{"Interface MTU : ", "ospf.db.interface_mtu"},
                                                {"Options       : ", "ospf.v2.options"},
                                                {"Flags         : ", "ospf.dbd"},
                                                {"Sequence Num  : ", "ospf.db.dd_sequence"}}}));
// The type word that opens each 12-byte request entry has no row, so an entry is compared in its
// last eight bytes.
const OracleTable kRequest =
    Table(Fields({kHeader,
                  {{"Link State ID      : ", "ospf.link_state_id", OracleValue::kText},
                   {"Advertising Router : ", "ospf.advrouter", OracleValue::kText}}}));
const OracleTable kAcknowledgment = Table(Fields({kHeader, kLsaHeader}));
// tshark places the TOS count in its own byte; ours covers count and metric.
const OracleTable kUpdate =
    Table(Fields({kHeader,
                  kLsaHeader,
                  {{"Router Type Flag  : ", "ospf.v2.router.lsa.flags"},
                   {"Number Of Links     : ", "ospf.lsa.number_of_links"},
                   {"Link ID          :", "ospf.lsa.router.linkid", OracleValue::kText},
                   {"Link Data        :", "ospf.lsa.router.linkdata", OracleValue::kText},
                   {"Link Type        : ", "ospf.lsa.router.linktype"},
                   {"Number Of Tos : ", "ospf.lsa.router.nummetrics", OracleValue::kNumber, false},
                   {"NetworkMask   : ", "ospf.lsa.network.netmask", OracleValue::kText},
                   {"Attached Router   : ", "ospf.lsa.network.attchrtr", OracleValue::kText}}}));

void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
// Writes big-endian and keeps the low 16 bits; both at and at + 1 must already exist. A value of
// 44 becomes 0x00, 0x2C.
void Put16(Bytes& bytes, size_t at, size_t value) {
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value);
}

// The identifiers, checksum and authentication value stay random: they are compared as shown,
// whether or not the checksum fits the packet.
Bytes Packet(SeededBytes& random, uint8_t type, const Bytes& body) {
  Bytes packet = random.Some(24);
  packet[0] = 2;
  packet[1] = type;
  packet[14] = 0;
  packet[15] = 0;  // no authentication: tshark reads type 2 as a trailer elsewhere
  Append(packet, body);
  // This has to follow the append, because the length counts header and body: a 20-byte hello body
  // gives 44.
  Put16(packet, 2, packet.size());
  return packet;
}

// Builds the 20-byte header alone. The length also counts the body, which the caller appends
// afterwards and must match in size.
Bytes LsaHeader(SeededBytes& random, uint8_t type, size_t length) {
  Bytes header = random.Some(20);
  header[0] &= 0x7F;  // below the do-not-age bit
  header[3] = type;
  Put16(header, 18, length);
  return header;
}

Bytes Frame(const Bytes& packet) { return Ipv4Frame(kOspf, packet); }

// ADD_FAILURE does not end the test, so one run reports all the mismatches found.
void Compare(const OracleTable& table, const std::vector<Bytes>& frames) {
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

TEST(OspfOracle, FieldNamesAreTsharks) {
  for (const OracleTable* table : {&kHello, &kDescription, &kRequest, &kAcknowledgment, &kUpdate}) {
    EXPECT_EQ(UnknownTsharkFields(*table), std::vector<std::string>{});
  }
}

TEST(OspfOracle, HelloDescriptionAndRequest) {
  SeededBytes random(8'901);
  std::vector<Bytes> hellos, descriptions, requests;
  for (int i = 0; i < 40; ++i) {
    // The fixed 20 bytes are followed by zero to three neighbours of 4 bytes, giving bodies of 20,
    // 24, 28 and 32 bytes.
    Bytes hello = random.Some(20 + 4 * static_cast<size_t>(i % 4));
    hellos.push_back(Frame(Packet(random, 1, hello)));
    Bytes description = random.Some(8);
    // Byte 3 holds the description flags; the mask leaves the I, M and MS bits random and clears
    // the other five.
    description[3] &= 0x07;
    descriptions.push_back(Frame(Packet(random, 2, description)));
    Bytes request;
    for (int k = 0; k < i % 3 + 1; ++k) {
      // The link state type is a 32-bit big-endian number, here 1 to 3, followed by the random
      // link state ID and advertising router.
      Append(request, {0, 0, 0, static_cast<uint8_t>(1 + k)});
      Append(request, random.Some(8));
    }
    requests.push_back(Frame(Packet(random, 3, request)));
  }
  Compare(kHello, hellos);
  Compare(kDescription, descriptions);
  Compare(kRequest, requests);
}

TEST(OspfOracle, AcknowledgmentAndUpdateLsas) {
  SeededBytes random(5'340);
  std::vector<Bytes> acks, updates;
  for (int i = 0; i < 40; ++i) {
    Bytes ack;
    // One to three headers of types 1 to 3. The length of 36 describes the acknowledged LSA, whose
    // body an acknowledgment does not carry.
    for (int k = 0; k < i % 3 + 1; ++k)
      Append(ack, LsaHeader(random, static_cast<uint8_t>(1 + k % 5), 36));
    acks.push_back(Frame(Packet(random, 5, ack)));

    // One router LSA with plain links (no TOS entries) and one network LSA.
    const size_t links = static_cast<size_t>(i % 3);
    // 20 header bytes, 4 for flags and link count, and 12 a link: 24, 36 or 48 in total.
    Bytes router = LsaHeader(random, 1, 24 + 12 * links);
    Append(router, {static_cast<uint8_t>(random.Byte() & 0x07), 0, 0, static_cast<uint8_t>(links)});
    for (size_t l = 0; l < links; ++l) {
      Bytes link = random.Some(12);
      link[8] = static_cast<uint8_t>(1 + l % 4);
      // A TOS count above zero would announce 4-byte entries after this link, and the next link
      // would be read from the wrong place.
      link[9] = 0;
      Append(router, link);
    }
    const size_t attached = static_cast<size_t>(i % 2 + 1);
    // 20 header bytes, a 4-byte mask and 4 bytes a router: 28 for one attached router, 32 for two.
    Bytes network = LsaHeader(random, 2, 24 + 4 * attached);
    Append(network, random.Some(4 + 4 * attached));
    // The 32-bit LSA count must equal the number of LSAs appended below, or the second would be
    // missed or a third expected.
    Bytes update = {0, 0, 0, 2};
    Append(update, router);
    Append(update, network);
    updates.push_back(Frame(Packet(random, 4, update)));
  }
  Compare(kAcknowledgment, acks);
  Compare(kUpdate, updates);
}

}  // namespace
