// The IGMP layer against tshark's igmp dissection, one table a message layout (the same tshark
// field stands behind lines of other labels in another layout).
#include <gtest/gtest.h>

#include <random>

#include "tests/decode/ipv4_frames.h"
#include "tests/decode/oracle/oracle_harness.h"

namespace {

using namespace decodetest;

constexpr uint8_t kIgmp = 2;
// The titles, common fields and skip list are shared by the four tables. Objects at namespace
// scope are initialised in the order they are written, so these have to stay above the tables
// built from them.
const std::vector<std::string> kTitles = {"IGMP ( Internet Group Management Protocol )"};

// tshark's version is a generated field of no bytes.
const OracleField kVersion = {"Version              : ", "igmp.version", OracleValue::kNumber,
                              false};
const OracleField kType = {"Type                 : ", "igmp.type"};
const OracleField kChecksum = {"Checksum             : ", "igmp.checksum"};
const std::vector<SkippedField> kSkipped = {
    {"igmp.checksum.status", "the checksum is shown as stored, never verified"},
    {"igmp.reserved", "reserved bytes are shown by the layouts that have them only"},
    {"igmp.max_resp.exp", "the response code is shown as one number"},
    {"igmp.max_resp.mant", "the response code is shown as one number"},
    {"igmp.aux_data", "auxiliary data is skipped, not shown"},
};

// Version 1 has no response time line, so byte 1 of the message has no entry among the fields.
const OracleTable kVersion1 = {
    .tsharkProto = "igmp",
    .layerTitles = kTitles,
    .fields = {kVersion,
               kType,
               kChecksum,
               {"GroupAddress         : ", "igmp.maddr", OracleValue::kText}},
    .skipped = kSkipped,
};
// The same eight bytes as version 1, with byte 1 now shown as the response time.
const OracleTable kVersion2 = {
    .tsharkProto = "igmp",
    .layerTitles = kTitles,
    .fields = {kVersion,
               kType,
               {"MaxResponseTime      : ", "igmp.max_resp"},
               kChecksum,
               {"GroupAddress         : ", "igmp.maddr", OracleValue::kText}},
    .skipped = kSkipped,
};
// The response time and group labels are spelled differently from those of version 2, which is why
// this layout cannot share its table.
const OracleTable kQueryV3 = {
    .tsharkProto = "igmp",
    .layerTitles = kTitles,
    .fields = {kVersion,
               kType,
               {"Max Response Time    : ", "igmp.max_resp"},
               kChecksum,
               {"Group Address        : ", "igmp.maddr", OracleValue::kText},
               {"Suppress Router-Side Processing (S) : ", "igmp.s"},
               {"Querier's Robustness Variable (QRV) : ", "igmp.qrv"},
               {"Querier's Query Interval Code(QQIC) : ", "igmp.qqic"},
               {"Num Of Source        : ", "igmp.num_src"},
               {"Source Address       : ", "igmp.saddr", OracleValue::kText}},
    .skipped = kSkipped,
};
// Here igmp.maddr and igmp.num_src stand behind the lines of a group record, so they can occur
// once for each record, or not at all in a report without groups.
const OracleTable kReportV3 = {
    .tsharkProto = "igmp",
    .layerTitles = kTitles,
    .fields = {kVersion,
               kType,
               kChecksum,
               {"Num Of Group         : ", "igmp.num_grp_recs"},
               {"Record Type       : ", "igmp.record_type"},
               {"Aux Data Len      : ", "igmp.aux_data_len"},
               {"Num Of Source     : ", "igmp.num_src"},
               {"Multicast Address : ", "igmp.maddr", OracleValue::kText},
               {"Source Address    : ", "igmp.saddr", OracleValue::kText}},
    .skipped = kSkipped,
};

// The distribution is built anew on each call and the generator is the only state carried on, so
// the sequence depends on the seed and the order of calls.
uint8_t RandomByte(std::mt19937& random) {
  return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
}

// A braced list is evaluated from left to right, so the four draws land in the address in the
// order they are made.
Bytes Address(std::mt19937& random) {
  return {RandomByte(random), RandomByte(random), RandomByte(random), RandomByte(random)};
}

// The two arguments must be different vectors, as inserting a vector's own range into itself is
// not allowed.
void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Frames are padded to the Ethernet minimum as on the wire.
Bytes Padded(Bytes frame) {
  // 60 is the 64-byte Ethernet minimum without the 4-byte check sequence. A 42-byte frame gains 18
  // zero bytes; one of 60 or more is left as it is.
  if (frame.size() < 60) frame.resize(60, 0);
  return frame;
}

void Compare(const OracleTable& table, const std::vector<Bytes>& frames) {
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
}

TEST(IgmpOracle, FieldNamesAreTsharks) {
  for (const OracleTable* table : {&kVersion1, &kVersion2, &kQueryV3, &kReportV3}) {
    EXPECT_EQ(UnknownTsharkFields(*table), std::vector<std::string>{});
  }
}

TEST(IgmpOracle, VersionOneAndTwoMessages) {
  std::mt19937 random(2'236);
  std::vector<Bytes> v1, v2;
  for (int i = 0; i < 60; ++i) {
    Bytes group = Address(random);
    // 0x12 is the version 1 membership report, whose second byte is unused and sent as 0.
    Bytes message = {0x12, 0, RandomByte(random), RandomByte(random)};
    Append(message, group);
    v1.push_back(Padded(Ipv4Frame(kIgmp, message)));
    // tshark takes a query with a zero response time for version 1.
    const uint8_t types[] = {0x11, 0x16, 0x17};
    // The version 1 message is reused: only its first two bytes change, so both frames of a round
    // carry the same checksum bytes and group. The types are the query, the version 2 report and
    // the leave message.
    message[0] = types[i % 3];
    // The remainder is 0 to 254, so the result is 1 to 255 and never zero; a draw of 255 gives 1.
    message[1] = static_cast<uint8_t>(1 + RandomByte(random) % 255);
    // Padding alternates by two and the type by three, so each type is tested both with and
    // without trailing zeros.
    v2.push_back(i % 2 == 0 ? Padded(Ipv4Frame(kIgmp, message)) : Ipv4Frame(kIgmp, message));
  }
  Compare(kVersion1, v1);
  Compare(kVersion2, v2);
}

TEST(IgmpOracle, VersionThreeMessages) {
  std::mt19937 random(3'376);
  std::vector<Bytes> queries, reports;
  for (int i = 0; i < 60; ++i) {
    // Codes below 128 are plain numbers for both of us.
    Bytes query = {0x11, static_cast<uint8_t>(RandomByte(random) % 128), RandomByte(random),
                   RandomByte(random)};
    Append(query, Address(random));
    const uint8_t sources = static_cast<uint8_t>(i % 4);
    // Four more bytes bring the query to 12 before any source. That length is what separates a
    // version 3 query from the 8-byte older ones, even when the source count is 0.
    Append(query, {RandomByte(random), static_cast<uint8_t>(RandomByte(random) % 128), 0, sources});
    for (int s = 0; s < sources; ++s) Append(query, Address(random));
    queries.push_back(Padded(Ipv4Frame(kIgmp, query)));

    const uint8_t groups = static_cast<uint8_t>(i % 3);
    Bytes report = {0x22, 0, RandomByte(random), RandomByte(random), 0, 0, 0, groups};
    for (int g = 0; g < groups; ++g) {
      // A report with two groups has i % 3 equal to 2, so its first record gets two sources and
      // its second none. At i = 5 the records take 8 + 8 and 8 + 4 bytes, and the report 36 with
      // its header.
      const uint8_t recordSources = static_cast<uint8_t>((i + g) % 3);
      const uint8_t auxWords = static_cast<uint8_t>(g % 2);
      // Record types run from 1 to 6, the range that IGMPv3 defines. The source count takes two
      // bytes, high byte first.
      Append(report,
             {static_cast<uint8_t>(1 + RandomByte(random) % 6), auxWords, 0, recordSources});
      Append(report, Address(random));
      for (int s = 0; s < recordSources; ++s) Append(report, Address(random));
      // The length field counts 32-bit words, hence the factor 4. Auxiliary data closes the
      // record, after its sources; only a second record has any.
      Append(report, Bytes(4 * auxWords, 0xAA));
    }
    reports.push_back(Padded(Ipv4Frame(kIgmp, report)));
  }
  Compare(kQueryV3, queries);
  Compare(kReportV3, reports);
}

}  // namespace
