// ARP: the fixed layout whatever the length fields say, the 24-byte size test and the
// hardware type names by the low byte.
#include <gtest/gtest.h>

#include "decode/link/arp_hardware_type_name.h"
#include "tests/decode/link_frames.h"

namespace {

using namespace decodetest;

// Hardware type, protocol type, the two lengths and opcode 1, then the sender's addresses.
Bytes ArpHead(uint16_t hardware, uint8_t hardwareLength, uint8_t protocolLength) {
  // The three parts are 2 + 6 + 10 = 18 bytes. With the ten bytes of kTarget behind them the ARP
  // layout is 28 bytes, which after the 14-byte Ethernet header ends at frame offset 42.
  return Join({Big16(hardware),
               {0x08, 0x00, hardwareLength, protocolLength, 0x00, 0x01},
               {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 192, 168, 0, 1}});
}

// Six zero bytes for the unknown hardware address, then the IPv4 address being asked for.
const Bytes kTarget = {0, 0, 0, 0, 0, 0, 192, 168, 0, 2};

// Builds the expected dump from the parts that differ between cases. The rest is fixed text, so a
// frame whose length fields change must still give the same address lines at the same ranges.
std::string ArpLines(const std::string& hardwareLine, const std::string& lengths,
                     const std::string& target, const std::string& data) {
  // Slots #0 to #2 belong to the Ethernet lines, so ARP starts at #3. Its ten lines end with Data
  // in #12, which leaves the count at 13.
  return "ARP ( Address Resolution Protocol )\t[14,42) L=2\n" + hardwareLine +
         "  Protocol Type                 : 0x0800 ( 2048 ) \t[16,18) #4\n" + lengths +
         "  Opcode                        : 0x0001 ( 1 ) \t[20,22) #7\n"
         "  Source Hardware Address       : 0x001122334455\t[22,28) #8\n"
         "  Source Protocol Address       : 192.168.0.1\t[28,32) #9\n"
         "  Destination Hardware Address  : 0x000000000000\t[32,38) #10\n"
         "  Destination Protocol Address  : " +
         target + "\t[38,42) #11\n  Data\t" + data + " #12\ncount=13\n";
}

const std::string kEthernetLine =
    "  Hardware Type                 : 0x0001 ( 1 ) Ethernet\t[14,16) #3\n";
const std::string kLengths64 = "  Hardware Address Length       : 0x06 ( 6 ) \t[18,19) #5\n"
                               "  Protocol Address Length       : 0x04 ( 4 ) \t[19,20) #6\n";

// The Data range follows from the frame size: 14 + 18 + 10 + 18 padding bytes make 60, hence
// [42,60). With 24 ARP bytes the frame ends at 38, so Data is [38,38), while the title and target
// address keep their fixed end at 42. One byte less gives no ARP fields, and the count stays at
// the 3 Ethernet lines.
TEST(Arp, EdgeFrames) {
  ExpectDumps({
      {"request in a 60-byte frame: Data is the padding",
       EthernetFrame(0x0806, Join({ArpHead(1, 6, 4), kTarget, Bytes(18, 0)})),
       ArpLines(kEthernetLine, kLengths64, "192.168.0.2", "[42,60)")},
      {"hardware type 0x0101 is named by its low byte",
       EthernetFrame(0x0806, Join({ArpHead(0x0101, 6, 4), kTarget})),
       ArpLines("  Hardware Type                 : 0x0101 ( 257 ) Ethernet\t[14,16) #3\n",
                kLengths64, "192.168.0.2", "[42,42)")},
      {"hardware type 0x0100 is not defined",
       EthernetFrame(0x0806, Join({ArpHead(0x0100, 6, 4), kTarget})),
       ArpLines("  Hardware Type                 : 0x0100 ( 256 ) Not defined\t[14,16) #3\n",
                kLengths64, "192.168.0.2", "[42,42)")},
      {"exactly 24 bytes: the target address reads the zeros past the end",
       EthernetFrame(0x0806, Join({ArpHead(1, 6, 4), {0, 0, 0, 0, 0, 0}})),
       ArpLines(kEthernetLine, kLengths64, "0.0.0.0", "[38,38)")},
      {"other address lengths change nothing",
       EthernetFrame(0x0806, Join({ArpHead(1, 8, 16), kTarget})),
       ArpLines(kEthernetLine,
                "  Hardware Address Length       : 0x08 ( 8 ) \t[18,19) #5\n"
                "  Protocol Address Length       : 0x10 ( 16 ) \t[19,20) #6\n",
                "192.168.0.2", "[42,42)")},
      {"23 bytes: the malformed line only",
       EthernetFrame(0x0806, Join({ArpHead(1, 6, 4), {0, 0, 0, 0, 0}})),
       "ARP ( Address Resolution Protocol )\t- L=2\n"
       "  [ Malformed ARP packet. Remaining bytes don't fit an ARP packet. Possibly due to bad "
       "decoding ]\t-\n"
       "count=3\n"},
  });
}

// Calls the name table directly, with values on both sides of its gaps: 32 is the last named type
// here and 33 already falls back to "Not defined". Types 16, 19 and 21 share one name.
TEST(Arp, HardwareTypeNames) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Not defined"},
      {1, "Ethernet"},
      {2, "Experimental Ethernet"},
      {12, "LocalNet (IBM PCNet or SYTEK LocalNET)"},
      {16, "ATM, Asynchronous Transmission Mode"},
      {19, "ATM, Asynchronous Transmission Mode"},
      {21, "ATM, Asynchronous Transmission Mode"},
      {24, "IEEE 1394.1995"},
      {29, "IP and ARP over ISO 7816-3"},
      {32, "Infiniband"},
      {33, "Not defined"},
      {255, "Not defined"},
  };
  for (const auto& [number, name] : cases) {
    // The table keeps the number as int so that a failure prints it as a number; a uint8_t would
    // be streamed as a character.
    EXPECT_EQ(decode::ArpHardwareTypeName(static_cast<uint8_t>(number)), name) << number;
  }
}

}  // namespace
