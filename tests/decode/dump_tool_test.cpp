// decode-dump as a program: its inputs, its options and its answer to bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/decode/decode_test_support.h"
#include "tests/decode/pcap_files.h"
#include "tests/decode/program_run.h"

namespace {

using namespace decodetest;

const std::string kDump = DECODE_DUMP_PATH;

// 14 header bytes and 28 of payload give the captured length 42. With every payload byte 0x01,
// each two-byte ARP field reads 0x0101 (257) and each protocol address 1.1.1.1.
const Bytes kArp = EthernetFrame(0x0806, Bytes(28, 0x01));

// Only the heading depends on the number. The count of 13 is the three Ethernet fields plus the
// ten lines below the ARP title; the FRAME lines are not in it.
std::string ExpectedArpDump(int number) {
  return "# frame " + std::to_string(number) +
         "\n"
         "FRAME\n"
         "  Seconds         : \n"
         "  Microseconds    : \n"
         "  Captured Length : 42\n"
         "ETHERNET\n"
         "  Destination : 00:11:22:33:44:55\n"
         "  Source      : 66:77:88:99:AA:BB\n"
         "  Type        : 0x0806( 2054 )\n"
         "ARP ( Address Resolution Protocol )\n"
         "  Hardware Type                 : 0x0101 ( 257 ) Ethernet\n"
         "  Protocol Type                 : 0x0101 ( 257 ) \n"
         "  Hardware Address Length       : 0x01 ( 1 ) \n"
         "  Protocol Address Length       : 0x01 ( 1 ) \n"
         "  Opcode                        : 0x0101 ( 257 ) \n"
         "  Source Hardware Address       : 0x010101010101\n"
         "  Source Protocol Address       : 1.1.1.1\n"
         "  Destination Hardware Address  : 0x010101010101\n"
         "  Destination Protocol Address  : 1.1.1.1\n"
         "  Data\n"
         "count=13\n";
}

TEST(DecodeDump, TextLinesOnStandardInput) {
  // No arguments, so the frames come from standard input. The CR LF between them must neither
  // spoil the first frame nor add an empty one.
  const ProgramOutput run = RunProgram(kDump, {}, FrameText(kArp) + "\r\n" + FrameText(kArp));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ExpectedArpDump(1) + ExpectedArpDump(2));
}

TEST(DecodeDump, RangesAndTheLineAtAnOffset) {
  struct Case {
    std::string offset;
    std::string line;
  };
  // Paths count from 0: ARP is node 2 and starts at byte 14, so its opcode at 14 + 6 = 20 is 2/4.
  // Byte 13 is still found as the Type field although the ETHERNET range ends at 12. Offset 42 is
  // one past the last byte, hence none.
  const Case cases[] = {{"0", "at 0: 1/0\tDestination : 00:11:22:33:44:55"},
                        {"13", "at 13: 1/2\tType        : 0x0806( 2054 )"},
                        {"20", "at 20: 2/4\tOpcode                        : 0x0101 ( 257 ) "},
                        {"42", "at 42: none"}};
  for (const Case& c : cases) {
    const ProgramOutput run = RunProgram(kDump, {"--ranges", "--at", c.offset}, FrameText(kArp));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ETHERNET\t[0,12) L=1\n  Destination : 00:11:22:33:44:55\t[0,6) #0\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("count=13\n" + c.line + "\n"), std::string::npos) << run.out;
  }
}

TEST(DecodeDump, CaptureFilesOfEveryKind) {
  testsupport::TempFolder folder;
  const std::string pcap = folder.file("f.pcap"), pcapng = folder.file("f.pcapng"),
                    enc = folder.file("f.enc");
  ASSERT_TRUE(WritePcap(pcap, {kArp, kArp}));
  ASSERT_TRUE(WritePcapng(pcapng, {kArp, kArp}));
  // The .enc file is converted from the pcap just written, so this test needs editcap to be
  // runnable, and the order of these steps matters.
  ASSERT_EQ(RunProgram("editcap", {"-F", "ngsniffer", pcap, enc}).status, 0);
  for (const std::string& file : {pcap, pcapng, enc}) {
    const ProgramOutput run = RunProgram(kDump, {file});
    EXPECT_EQ(run.status, 0) << file << run.err;
    // The dump must not depend on the container: all three files give the same text as standard
    // input, with the two time lines left empty.
    EXPECT_EQ(run.out, ExpectedArpDump(1) + ExpectedArpDump(2)) << file;
  }
}

TEST(DecodeDump, BadInputGivesAMessageAndStatusTwo) {
  testsupport::TempFolder folder;
  const std::string raw = folder.file("raw.pcap"), junk = folder.file("junk.pcap"),
                    other = folder.file("frames.txt"), junkEnc = folder.file("junk.enc");
  ASSERT_TRUE(WritePcap(raw, {kArp}, kLinkRawIp));
  // Each stream is a temporary that closes at the end of its statement, so the contents are on
  // disk before the program runs.
  std::ofstream(junk) << "not a capture";
  std::ofstream(junkEnc) << "not a capture either";
  std::ofstream(other) << FrameText(kArp);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // frames.txt holds text that standard input would accept, but a named file is refused by its
  // extension. "12x" shows that leading digits are not enough for --at.
  const std::vector<Case> cases = {
      {{raw}, "RAW"},
      {{junk}, "junk.pcap"},
      {{junkEnc}, "junk.enc"},
      {{folder.file("missing.pcap")}, "missing.pcap"},
      {{other}, "not a .pcap, .pcapng or .enc file"},
      {{"--at"}, "--at needs"},
      {{"--at", "12x"}, "--at needs"},
      {{"--bogus"}, "unknown option --bogus"},
      {{raw, raw}, "only one FILE"},
  };
  for (const Case& c : cases) {
    const ProgramOutput run = RunProgram(kDump, c.args);
    // The first argument labels a failure, so each case needs at least one.
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
