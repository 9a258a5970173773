#include "platform/adapter_info.h"

#include <arpa/inet.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <pcap/pcap.h>
#include <sstream>

namespace platform {
namespace {

std::string first_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
    line.pop_back();
  return line;
}

std::string dotted(const sockaddr* sa) {
  if (!sa || sa->sa_family != AF_INET) return "0.0.0.0";
  char text[INET_ADDRSTRLEN] = {};
  const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
  ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The pointer holds only until the vector grows, so list_adapters uses it after its last
// push_back.
AdapterInfo* find(std::vector<AdapterInfo>& list, const std::string& name) {
  for (auto& a : list)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace

std::string read_interface_description(const std::string& sysfs_net, const std::string& interface) {
  // The name becomes one path component; a slash or a dot name would lead to another folder.
  if (interface.empty() || interface.find('/') != std::string::npos || interface == "." ||
      interface == "..")
    return {};
  const std::string base = sysfs_net + "/" + interface;
  if (std::string alias = first_line(base + "/ifalias"); !alias.empty()) return alias;
  // A USB adapter: device is the interface node; its parent carries the product string.
  for (const char* rel : {"/device/../product", "/device/product"})
    if (std::string product = first_line(base + rel); !product.empty()) return product;
  return {};
}

std::string gateway_from_route_table(const std::string& route_text, const std::string& interface) {
  std::istringstream in(route_text);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, dest, gateway;
    unsigned flags = 0;
    // Only flags is parsed as hex, the addresses stay text; a row with fewer fields is skipped.
    if (!(fields >> iface >> dest >> gateway >> std::hex >> flags)) continue;
    // RTF_GATEWAY (0x2) on the default route of this interface.
    if (iface != interface || dest != "00000000" || (flags & 0x2) == 0) continue;
    uint32_t raw = 0;
    try {
      raw = static_cast<uint32_t>(std::stoul(gateway, nullptr, 16));
    } catch (...) {
      continue;
    }
    in_addr addr{};
    addr.s_addr = raw;  // the table holds the address in network order, printed as host hex
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &addr, text, sizeof text);
    return text;
  }
  return "0.0.0.0";
}

std::optional<std::vector<AdapterInfo>> list_adapters() {
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return std::nullopt;
  std::vector<AdapterInfo> list;
  for (ifaddrs* it = all; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
    if (ll->sll_halen != 6 || (it->ifa_flags & IFF_LOOPBACK)) continue;
    AdapterInfo info;
    info.name = it->ifa_name;
    for (int i = 0; i < 6; ++i) info.mac[i] = ll->sll_addr[i];
    info.ip = info.mask = info.gateway = "0.0.0.0";
    list.push_back(info);
  }
  // Runs after the first pass is complete, so an address finds its adapter whatever the order of
  // the entries.
  for (ifaddrs* it = all; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
    AdapterInfo* info = find(list, it->ifa_name);
    // Skips interfaces the first pass left out, and further addresses of an adapter that has one.
    if (!info || info->ip != "0.0.0.0") continue;
    info->ip = dotted(it->ifa_addr);
    info->mask = dotted(it->ifa_netmask);
  }
  ::freeifaddrs(all);
  const std::string routes = read_file("/proc/net/route");
  for (auto& info : list) {
    info.description = read_interface_description("/sys/class/net", info.name);
    info.gateway = gateway_from_route_table(routes, info.name);
  }
  return list;
}

bool capture_driver_available() {
  char error[PCAP_ERRBUF_SIZE] = {};
  pcap_if_t* devices = nullptr;
  // An empty device list still counts as success.
  if (::pcap_findalldevs(&devices, error) != 0) return false;
  ::pcap_freealldevs(devices);
  return true;
}

}  // namespace platform
