// QueryManufCode through the shared library.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "classify/pktinfo.h"

namespace {

std::string Lookup(const std::string& address) {
  std::string name = "stale";
  EXPECT_TRUE(QueryManufCode(address, name));
  return name;
}

struct Case {
  const char* address;
  const char* name;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.address << '"'; }

class ManufCode : public testing::TestWithParam<Case> {};

TEST_P(ManufCode, Names) { EXPECT_EQ(Lookup(GetParam().address), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Addresses, ManufCode,
    testing::Values(
        // Vendor prefixes: only hex digits count, either case, read as a number.
        Case{"00 00 0C", "Cisco"}, Case{"00-00-0C", "Cisco"}, Case{"C", "Cisco"},
        Case{"00:00:0c", "Cisco"}, Case{"000001", "Xerox"}, Case{"00 00 0A", "OmronTatei"},
        Case{"00 00 1A", "AMD"}, Case{"00 00 63", "HP"}, Case{"00 07 99", "TippingPoint"},
        Case{"00 E0 4C", "RealtekSem"}, Case{"08 00 20", "SunMicrosy"},
        Case{"08 00 2B", "DigitalEqu"}, Case{"40 00 03", "NetWare?"},
        Case{"EC 10 00", "EnanceSour"}, Case{"000000", "0"}, Case{"", "0"}, Case{"xyz: --", "0"},
        Case{"01003c", "0"},
        // Group addresses of six digits that take the table path.
        Case{"01003C", "Auspex-Systems-(Serverguard)"},
        Case{"012025", "Control-Technology-Inc's-Industrial-Ctrl-Proto"},
        Case{"01 20 25", "Control-Technology-Inc's-Industrial-Ctrl-Proto"},
        // Exact special rows end the lookup; prefix rows may be followed by a well-known name.
        Case{"0180C2000000", "Spanning-tree-(for-bridges)"},
        Case{"01-80-C2-00-00-00", "Spanning-tree-(for-bridges)"},
        Case{"0180C2000002", "Spanning-tree-(for-bridges)-Slow-Protocols"},
        Case{"0180C2000001", "Spanning-tree-(for-bridges)-"},
        Case{"00000C07AC05", "All-HSRP-routers-"}, Case{"00000C07AC", "All-HSRP-routers"},
        Case{"09000D020A38", "ICL-Oslan-Multicast-ICL-Oslan-Service-discover-only-on-boot"},
        Case{"09002B000011", "DEC-Experimental-"}, Case{"09002B000010", "DEC-Experimental"},
        Case{"333300000001", "IPv6-Neighbor-Discovery-"}, Case{"02BF12345678", "MS-Loadbalancing-"},
        Case{"AB0004010000", "DEC-Local-Area-VAX-Cluster-groups-SCA"},
        Case{"01000CCCCCCC", "CDP/VTP"}, Case{"FFFFFFFFFFFF", "Broadcast"},
        Case{"FF:FF:FF:FF:FF:FF", "Broadcast"}, Case{"ffffffffffff", ""}, Case{"0180c2000002", ""},
        Case{"030000000010", "Ring-Error-Monitor-# [TR?]"},
        Case{"0300C70000EE", "HP (Compaq) ProLiant NIC teaming"}, Case{"00000C0", ""},
        Case{"123456789ABCDEF", ""}),
    [](const auto& row) { return "row" + std::to_string(row.index); });

TEST(QueryManufCode, SeparatorsGiveTheSameAnswer) {
  EXPECT_EQ(Lookup("00 0C 29"), Lookup("000C29"));
  EXPECT_NE(Lookup("000C29"), "0");
}

TEST(QueryManufCode, StationLinePrefix) {
  // The station list passes the first nine characters of a line: three bytes with blanks.
  EXPECT_EQ(Lookup(std::string("00 00 0C 07 AC 01").substr(0, 9)), "Cisco");
}

}  // namespace
