// The fixed-header decoders reached through decode-dump by their protocol numbers: after IPv4
// at layer 3 from field 15, after IP in IP at layer 4 from field 27. IPv4 asks for 24 bytes, so
// the shortest headers are left to the direct calls; after a malformed line the count is the
// layer before's, whose rules those tests hold.
#include <gtest/gtest.h>

#include "decode/core/decoders.h"
#include "tests/decode/ipv4_frames.h"
#include "tests/decode/program_run.h"

namespace {

using namespace decodetest;

// Wraps each case's header in a frame, feeds the frame as text to the dump program, and judges the
// run by its exit status and by chosen lines of its output. The same frame is then decoded again
// inside the test process, where the model can be checked. A flag in the case decides whether the
// header follows the outer IPv4 header directly or a second, inner one, which shifts both the byte
// ranges and the field numbers expected.
struct ChainCase {
  // Goes into the header directly before the case's bytes: the outer one, or the inner one when
  // inIpInIp is set, since the outer then carries 4.
  uint8_t protocol;
  bool inIpInIp;  // behind an inner IPv4 header
  Bytes header;
  std::vector<std::string> lines;  // whole dump lines, in order
};

// Drops the 14-byte Ethernet header from a complete frame, so the IPv4 header and payload left
// over can serve as the payload of a protocol 4 frame.
Bytes InnerIpv4(uint8_t protocol, const Bytes& payload) {
  const Bytes frame = Ipv4Frame(protocol, payload);
  return Bytes(frame.begin() + 14, frame.end());
}

TEST(IpFixedHeadersChain, DecodeDumpReachesEachDecoder) {
  // Ranges start at 34 (14 + 20), or at 54 behind a second 20-byte header. The count is the first
  // field number plus the lines numbered by the layer: 15 + 5 = 20 for AH, 27 + 7 = 34 for
  // protocol 55. The 11- and 19-byte headers are one byte shorter than the ones that decode.
  const std::vector<ChainCase> cases = {
      {51,
       false,
       Bytes(12, 0),
       {"AH ( Authentication Header )\t[34,46) L=3",
        "  NextHeader               : 0x00 ( 0 ) \t[34,35) #15", "count=20"}},
      {50,
       false,
       Bytes(12, 0),
       {"ESP (  IP Encapsulating Security Payload  )\t[34,46) L=3",
        "  SPI                  : 0\t[34,38) #15", "count=18"}},
      {3,
       false,
       {1, 0, 0, 0},
       {"GGP ( Gateway to Gateway Protocol )\t[34,38) L=3",
        "  Gtype               : 0x01 ( 1 ) Open\t[34,35) #15", "count=19"}},
      {8,
       false,
       Bytes(10, 0),
       {"EGP ( Exterior Gateway Protocol )\t[34,44) L=3",
        "  Version                : 0x00 ( 0 ) \t[34,35) #15", "count=23"}},
      {28,
       false,
       Bytes(8, 0),
       {"IRTP ( Internet Reliable Transaction Protocol )\t[34,42) L=3",
        "  Type                 : 0x00 ( 0 ) SYNCH\t[34,35) #15", "count=21"}},
      {88,
       false,
       Bytes(40, 0),
       {"EIGRP ( Extended Interior Gateway Routing Protocol )\t[34,74) L=3",
        "  Version                : 0x00 ( 0 ) \t[34,35) #15", "count=24"}},
      {101,
       false,
       Bytes(20, 0),
       {"IFMP ( Ipsilon Flow Management Protocol )\t[34,54) L=3",
        "  Version                : 0\t[34,35) #15", "count=28"}},
      {47,
       false,
       Bytes(16, 0),
       {"GRE( Generic Routing Encapsulation )\t[34,50) L=3",
        "  C                      : 0x0\t[34,35) #15", "count=29"}},
      {7,
       false,
       Bytes(4, 0),
       {"CBT ( Core Based Trees )\t[34,38) L=3", "  Version              : 0\t[34,35) #15",
        "count=20"}},
      {135,
       false,
       {5, 0, 0, 0},
       {"Mobile IP\t[34,38) L=3", "  Type              : 0x05 ( 5 ) Route refresh\t[34,35) #15",
        "count=17"}},
      {55,
       true,
       Bytes(12, 0),
       {"Minimal Encapsulation Protocol\t[54,66) L=4",
        "  Protocol                        : 0x00 ( 0 ) \t[54,55) #27", "count=34"}},
      {55,
       true,
       Bytes(11, 0),
       {"Minimal Encapsulation Protocol\t- L=4",
        "[ Malformed Mobile IP packet. Remaining bytes don't fit an Mobile IP packet. Possibly "
        "due to bad decoding ]\t-"}},
      {54,
       true,
       Bytes(20, 0),
       {"NHRP ( Next Hop Resolution Protocol )\t[54,74) L=4",
        "  arafn                 : 0x0000 ( 0 ) \t[54,56) #27", "count=36"}},
      {54,
       true,
       Bytes(19, 0),
       {"NHRP ( Next Hop Resolution Protocol )\t- L=4",
        "  [ Malformed NHRP packet. Remaining bytes don't fit an NHRP packet. Possibly due to "
        "bad decoding ]\t-"}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.protocol) + (c.inIpInIp ? " in IP in IP" : ""));
    const Bytes frame = c.inIpInIp ? Ipv4Frame(4, InnerIpv4(c.protocol, c.header))
                                   : Ipv4Frame(c.protocol, c.header);
    const ProgramOutput run = RunProgram(DECODE_DUMP_PATH, {"--ranges"}, FrameText(frame));
    // Fatal, so a failed run ends the test with the program's error text and not with a list of
    // missing lines.
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLinesInOrder(run.out, c.lines);
    DumpOfFrame(frame);  // the model's invariants
  }
}

}  // namespace
