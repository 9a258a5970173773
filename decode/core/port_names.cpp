/*
 * Turns a port number into a service name by binary search in a table fixed at compile time; a
 * port without a row gets the default text.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "decode/core/field_text.h"

namespace decode {

// A new row must go in at its port's place and the array size must grow with it. A size larger
// than the row count would leave zero ports at the end and break the order the search relies on.
std::string PortToServiceName(uint32_t port) {
  // Sorted by port for the binary search; "SNMP " keeps its blank.
  static constexpr std::array<std::pair<uint32_t, std::string_view>, 54> kNames = {{
      {7, "ECHO"},
      {9, "DISCARD"},
      {11, "SYSTAT"},
      {13, "DAYTIME"},
      {15, "NETSTAT"},
      {21, "FTP"},
      {23, "TELNET"},
      {25, "SMTP"},
      {37, "TIMESERVER"},
      {38, "RAP"},
      {39, "RLP"},
      {42, "NAMESERVER"},
      {49, "TACACS"},
      {53, "DNS"},
      {57, "MTP"},
      {67, "DHCP_Sever"},
      {68, "DHCP_Client"},
      {69, "TFTP"},
      {77, "RJE"},
      {79, "FINGER"},
      {80, "HTTP"},
      {87, "TTYLINK"},
      {95, "SUPDUP"},
      {110, "POP3"},
      {123, "NTP"},
      {135, "EPMEP"},
      {137, "NETBIOS NAME SERVICE"},
      {138, "NETBIOS DATAGRAM"},
      {139, "NETBIOS SSN"},
      {161, "SNMP "},
      {162, "SNMP_TRAP"},
      {427, "SLP"},
      {500, "ISAKMP"},
      {512, "EXECSERVER"},
      {513, "WHOSERVER"},
      {514, "CMDSERVER"},
      {520, "ROUTESERVER"},
      {521, "RIPng"},
      {554, "RTSP"},
      {646, "LDP"},
      {698, "OLSR"},
      {1031, "SSDP"},
      {1433, "SQL"},
      {1701, "L2F"},
      {1812, "RADIUS"},
      {1818, "ETFTP"},
      {1985, "HSRP"},
      {2535, "MADCAP"},
      {3130, "ICP"},
      {3478, "STUN"},
      {4555, "RSIP"},
      {5004, "RTP"},
      {5005, "RTCP"},
      {8080, "HTTP"},
  }};
  // Finds the first row whose port is not below the one asked for: 22 lands on the row of 23, so
  // the port still has to be compared.
  const auto* found =
      std::lower_bound(kNames.begin(), kNames.end(), port,
                       [](const auto& entry, uint32_t p) { return entry.first < p; });
  // A port above 8080 gives end, which must be ruled out before the row is read.
  if (found != kNames.end() && found->first == port) return std::string(found->second);
  return "Unknown Port";
}

}  // namespace decode
