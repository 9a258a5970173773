// Classifier and manufacturer lookup speed against named peers measured in the same run:
// tshark classifying the same page of frames from a capture file, and a plain hash map
// answering the same address texts.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/classify/pcap_page.h"
#include "bench/classify/tshark_run.h"
#include "classify/pktinfo.h"
#include "platform/process.h"
#include "tests/classify/frame_builder.h"

namespace {

using testframes::Frame;
using Clock = std::chrono::steady_clock;

constexpr size_t kPageFrames = 500;
constexpr size_t kAddresses = 10'000;

// Best of several runs of work, in seconds.
double BestSeconds(int runs, const std::function<void()>& work) {
  // Larger than any real timing, so the first run replaces it. Taking the minimum discards runs
  // slowed by other load on the machine.
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// IPv4 header with its total length and TTL set, so the peer decodes past it.
Frame& Ipv4(Frame& f, uint8_t protocol, size_t totalLength) {
  // Appends exactly 20 bytes, matching the header length of five 32-bit words in 0x45. The
  // checksum stays zero. Returns the same builder, so the caller can go on with the ports.
  return f.U8(0x45)
      .U8(0)
      .U16(static_cast<uint16_t>(totalLength))
      .Fill(4, 0)
      .U8(64)
      .U8(protocol)
      .Fill(2, 0)
      .U8(10)
      .U8(0)
      .U8(0)
      .U8(1)
      .U8(10)
      .U8(0)
      .U8(0)
      .U8(2);
}

// Takes a frame that already holds its link headers and completes it to length bytes in total.
// Those headers must be shorter than length, or the unsigned subtraction wraps; the largest here
// take 22 bytes and the shortest frame is 60. With a plain 14-byte Ethernet header and length 60,
// the IP length is 46 and the UDP length 26.
Frame Transport(Frame f, uint8_t protocol, uint16_t destination, size_t length) {
  const size_t ipLength = length - f.bytes().size();
  Ipv4(f, protocol, ipLength).U16(40000).U16(destination);
  if (protocol == 17) {
    f.U16(static_cast<uint16_t>(ipLength - 20)).U16(0);
  } else {
    // With the two ports this makes a 20-byte TCP header: zero sequence and acknowledgement
    // numbers, a data offset of five words (0x50), the ACK flag, the window, then zero checksum
    // and urgent pointer.
    f.Fill(8, 0).U8(0x50).U8(0x10).U16(8192).Fill(4, 0);
  }
  return f.PadTo(length);
}

// A deterministic mix of the frame kinds a capture page holds, 60 to 1514 bytes long.
std::vector<std::vector<uint8_t>> MakePage() {
  // The fixed seed gives the same page on every run with the same standard library, so timings can
  // be compared.
  std::mt19937 random(6);
  std::uniform_int_distribution<size_t> lengthOf(60, 1514);
  const uint16_t tcpPorts[] = {80, 21, 443, 25};
  const uint16_t udpPorts[] = {67, 68, 520, 53};
  std::vector<std::vector<uint8_t>> page;
  for (size_t i = 0; page.size() < kPageFrames; ++i) {
    const size_t length = lengthOf(random);
    const uint16_t tcp = tcpPorts[i % 4];
    const uint16_t udp = udpPorts[i % 4];
    Frame f;
    // The kind repeats every 10 frames and the port every 4, so the pair repeats every 20. Each
    // kind therefore meets only two of its four ports: case 0 gets 80 and 443, case 1 gets 21 and
    // 25. A page of 500 holds 50 frames of each case.
    switch (i % 10) {
      case 0:
      case 1: f = Transport(Frame().Ethernet(0x0800), 6, tcp, length); break;
      case 2:
      case 3: f = Transport(Frame().Ethernet(0x0800), 17, udp, length); break;
      case 4: f = Transport(Frame().Ethernet(0x8100).Vlan(0x0800), 6, tcp, length); break;
      case 5:
        // Two stacked labels; the flag is true for the last one, after which the IP header follows
        // directly.
        f = Transport(Frame().Ethernet(0x8847).Mpls(false).Mpls(true), 17, udp, length);
        break;
      case 6: {
        // In this header form the type field holds the payload length, which must not exceed 1500
        // to be read as a length. A 60-byte frame gives 46, and the longest, 1514, gives exactly
        // 1500.
        Frame snap = Frame().Ethernet(static_cast<uint16_t>(std::min<size_t>(length - 14, 1500)));
        f = Transport(snap.Llc(0xAA, 0xAA).Snap(0x0800), 6, tcp, length);
        break;
      }
      case 7:
        // The 0xFFFF follows the length field directly, with no LLC header, which marks raw IPX.
        // The next case carries the same two bytes behind an LLC header.
        f = Frame()
                .Ethernet(static_cast<uint16_t>(std::min<size_t>(length - 14, 1500)))
                .U16(0xFFFF)
                .PadTo(length);
        break;
      case 8:
        f = Frame()
                .Ethernet(static_cast<uint16_t>(std::min<size_t>(length - 14, 1500)))
                .Llc(0xE0, 0xE0)
                .U16(0xFFFF)
                .PadTo(length);
        break;
      default:
        // An ARP request: 8 bytes of fixed fields and 20 of addresses after the Ethernet header
        // make 42, padded to 60. The random length drawn above is not used for this kind.
        f = Frame().Ethernet(0x0806).U16(1).U16(0x0800).U8(6).U8(4).U16(1).Fill(20, 0x01).PadTo(60);
        break;
    }
    page.push_back(f.bytes());
  }
  return page;
}

void BenchClassifier() {
  const auto page = MakePage();
  // The classifier takes hex text, so the conversion is done here, outside the timed loop.
  std::vector<std::string> texts;
  for (const auto& frame : page) texts.push_back(Frame::HexText(frame));

  constexpr int kRounds = 200;
  unsigned sink = 0;
  // Dividing by 200 rounds of 500 frames turns the best run into seconds per frame: 50 ms would be
  // 500 ns. The results go into sink, which is printed, so the compiler cannot drop the calls as
  // unused.
  const double ours = BestSeconds(5,
                                  [&] {
                                    for (int round = 0; round < kRounds; ++round) {
                                      for (const std::string& text : texts) {
                                        PacketType_T type{};
                                        sink += QueryPacketType(text, &type) + type.UpperProtocol;
                                        sink += AnalysisPacket(text, 0, 0);
                                      }
                                    }
                                  }) /
                      (kRounds * static_cast<double>(kPageFrames));
  std::printf("pktinfo: QueryPacketType + AnalysisPacket %.1f ns per frame (check %u)\n",
              ours * 1e9, sink % 10);

  const auto tshark = platform::find_on_path("tshark");
  if (!tshark) {
    std::printf("tshark not found on PATH: peer comparison skipped\n");
    return;
  }
  const auto folder =
      std::filesystem::temp_directory_path() / ("bench_pktinfo_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string pagePath = (folder / "page.pcap").string();
  const std::string onePath = (folder / "one.pcap").string();
  const std::string manyPath = (folder / "pages.pcap").string();
  // The same page ten times over takes the peer's start-up out of its per-frame cost.
  constexpr size_t kManyPages = 20;
  std::vector<std::vector<uint8_t>> many;
  for (size_t i = 0; i < kManyPages; ++i) many.insert(many.end(), page.begin(), page.end());
  bool peerOk =
      WritePcap(pagePath, page) && WritePcap(onePath, {page.front()}) && WritePcap(manyPath, many);
  size_t lines = 0;
  // Besides timing, each run must print exactly one line per frame. One wrong count or failed run
  // leaves peerOk false for good, because later runs can only keep it or clear it. The -n option
  // turns off name resolution, which would otherwise add to the peer's time.
  auto timePeer = [&](const std::string& path, size_t expected) {
    return BestSeconds(3, [&] {
      const auto got =
          RunCountingLines(*tshark, {"-n", "-T", "fields", "-e", "frame.protocols", "-r", path});
      peerOk = peerOk && got && *got == expected;
      lines = got.value_or(0);
    });
  };
  const double peerPage = timePeer(pagePath, kPageFrames);
  const double peerOne = timePeer(onePath, 1);
  const double peerMany = timePeer(manyPath, many.size());
  // Removed before peerOk is tested, so the failure path leaves no files behind either.
  std::filesystem::remove_all(folder);
  if (!peerOk) {
    std::printf("tshark did not classify the frames (%zu lines): peer comparison failed\n", lines);
    return;
  }
  // Start-up is still included here, spread over 500 frames: a 300 ms run counts as 600 µs per
  // frame.
  const double peerPerFrame = peerPage / kPageFrames;
  // Both runs contain one start-up and one frame, so their difference is the cost of the remaining
  // many.size() - 1 frames. The floor of 1e-9 keeps timing noise from giving a zero or negative
  // cost.
  const double peerMarginal =
      std::max(peerMany - peerOne, 1e-9) / static_cast<double>(many.size() - 1);
  std::printf("tshark -T fields -e frame.protocols: %.1f ms for the %zu-frame page, %.1f ms for "
              "one frame, %.1f ms for %zu frames\n",
              peerPage * 1e3, kPageFrames, peerOne * 1e3, peerMany * 1e3, many.size());
  std::printf("ratio tshark/pktinfo per frame, page run as a whole: %.0fx (target >= 20x)\n",
              peerPerFrame / ours);
  std::printf("ratio tshark/pktinfo per frame, start-up taken out: %.0fx (target >= 20x)\n",
              peerMarginal / ours);
}

// Expects a 24-bit value and gives three spaced hex pairs, so 0x00A0C9 becomes "00 A0 C9". That is
// 8 characters and a terminator, well within the buffer.
std::string AddressText(uint32_t oui) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X", oui >> 16, (oui >> 8) & 0xFF, oui & 0xFF);
  return text;
}

void BenchManufacturers() {
  // Station-list prefixes: four in five name a manufacturer, the rest are unknown.
  std::mt19937 random(6);
  std::uniform_int_distribution<uint32_t> ouiOf(0, 0xFFFFFF);
  std::vector<std::string> known, unknown;
  std::string name;
  // Draws random prefixes until there are 8,000 known and 2,000 unknown ones, told apart by the
  // answer "0". Draws for a bucket that is already full are thrown away. Repeats are not filtered
  // out.
  while (known.size() < kAddresses * 4 / 5 || unknown.size() < kAddresses / 5) {
    std::string text = AddressText(ouiOf(random));
    QueryManufCode(text, name);
    auto& bucket = name == "0" ? unknown : known;
    if (bucket.size() < (name == "0" ? kAddresses / 5 : kAddresses * 4 / 5)) {
      bucket.push_back(std::move(text));
    }
  }
  std::vector<std::string> addresses = known;
  addresses.insert(addresses.end(), unknown.begin(), unknown.end());
  // Mixes hits and misses, so neither lookup gains from long stretches of the same outcome.
  std::shuffle(addresses.begin(), addresses.end(), random);

  // Holds only the known addresses. The unknown ones miss in find and get "0" there, so both sides
  // give the same answers. A repeated address leaves the first entry in place.
  std::unordered_map<std::string, std::string> peer;
  for (const auto& text : addresses) {
    QueryManufCode(text, name);
    if (name != "0") peer.emplace(text, name);
  }

  constexpr int kRounds = 50;
  size_t sink = 0;
  const double ours = BestSeconds(7,
                                  [&] {
                                    for (int round = 0; round < kRounds; ++round) {
                                      for (const auto& text : addresses) {
                                        QueryManufCode(text, name);
                                        sink += name.size();
                                      }
                                    }
                                  }) /
                      (kRounds * static_cast<double>(kAddresses));
  const double map = BestSeconds(7,
                                 [&] {
                                   for (int round = 0; round < kRounds; ++round) {
                                     for (const auto& text : addresses) {
                                       const auto it = peer.find(text);
                                       // The answer is stored in name, as in the loop above, so
                                       // the map's time covers delivering the text as well as
                                       // finding it.
                                       name = it != peer.end() ? it->second : "0";
                                       sink += name.size();
                                     }
                                   }
                                 }) /
                     (kRounds * static_cast<double>(kAddresses));
  std::printf("QueryManufCode over %zu addresses: %.1f ns each; std::unordered_map: %.1f ns "
              "(check %zu)\n",
              kAddresses, ours * 1e9, map * 1e9, sink % 10);
  // Our time is on top here, unlike in the tshark ratios, so lower is better: 150 ns against 100
  // ns prints 1.50x.
  std::printf("ratio QueryManufCode/unordered_map: %.2fx (target <= 3x, under 1000 ns)\n",
              ours / map);
}

}  // namespace

int main() {
  BenchClassifier();
  BenchManufacturers();
  return 0;
}
