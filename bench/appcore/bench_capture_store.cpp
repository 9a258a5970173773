// Frames straight into the frame callback with a capture on, its chunk files written to a
// temporary folder, against two plain writers in the same run (see the peers below):
// - the PG road: captured-frame reports of both ports into their stores;
// - the TAP road: adapter frames into port A's store with both station tallies counting them,
//   100 or 2000 stations talking.
// Each with 64-byte frames and with mixed sizes (64-1518 bytes). The time runs until the last
// Stop has its chunks and the tallies on the disk.
#include "core/capture_store.h"
#include "core/frame_intake.h"
#include "core/program_state.h"
#include "core/station_tallies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Frame = std::vector<uint8_t>;

constexpr size_t kFrames = 600000;
// A capture starts again after this many frames, so chunk files are replaced and the folder
// stays small; the plain writer starts its file again as often.
constexpr size_t kFramesPerCapture = 20000;
// Rounds of each road, the store and its peers taking turns so that a slow spell of the disk
// falls on all of them; the figures are the rounds' medians.
constexpr int kRounds = 7;
constexpr size_t kPgHeader = 28;
// Two ports of 64-byte frames at 100 Mbit/s: 148,810 frames a second each (84 bytes on the line
// with preamble and gap).
constexpr double kLineRate = 297620;
constexpr double kLeastChunkRatio = 0.50;

size_t FrameLength(size_t i, bool mixed) { return mixed ? 64 + (i * 7919) % (1518 - 64 + 1) : 64; }

// Captured-frame reports alternating between ports A and B.
std::vector<Frame> PgReports(bool mixed) {
  std::vector<Frame> reports;
  uint32_t stamp = 1;
  for (size_t i = 0; i < 4096; ++i) {
    const size_t length = FrameLength(i, mixed);
    Frame r(kPgHeader + length, 0);
    r[12] = 0xFF;
    r[13] = 0xAC;
    r[14] = (i % 2) ? 0x01 : 0x00;  // port B, port A
    r[22] = static_cast<uint8_t>(length >> 8);
    r[23] = static_cast<uint8_t>(length);
    stamp += 168;  // about a 64-byte frame time at 100 Mbit/s
    for (int b = 0; b < 4; ++b) r[24 + b] = static_cast<uint8_t>(stamp >> (24 - 8 * b));
    for (size_t k = 0; k < length; ++k) r[kPgHeader + k] = static_cast<uint8_t>(i + k);
    reports.push_back(std::move(r));
  }
  return reports;
}

// Untagged IPv4 frames from each station to the next, so the tallies hold one line a station.
std::vector<Frame> AdapterFrames(size_t stations, bool mixed) {
  std::vector<Frame> frames;
  for (size_t i = 0; i < 8192; ++i) {
    Frame f(FrameLength(i, mixed), 0);
    const size_t from = i % stations;
    const size_t to = (i + 1) % stations;
    const uint8_t mac[6] = {0x02, 0, 0, 0, 0, 0};
    std::copy(mac, mac + 6, f.begin());
    std::copy(mac, mac + 6, f.begin() + 6);
    f[4] = static_cast<uint8_t>(to >> 8);
    f[5] = static_cast<uint8_t>(to);
    f[10] = static_cast<uint8_t>(from >> 8);
    f[11] = static_cast<uint8_t>(from);
    f[12] = 0x08;
    f[14] = 0x45;
    f[26] = 10;
    f[28] = static_cast<uint8_t>(from >> 8);
    f[29] = static_cast<uint8_t>(from);
    f[30] = 10;
    f[32] = static_cast<uint8_t>(to >> 8);
    f[33] = static_cast<uint8_t>(to);
    for (size_t k = 34; k < f.size(); ++k) f[k] = static_cast<uint8_t>(i + k);
    frames.push_back(std::move(f));
  }
  return frames;
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Road {
  const char* name;
  uint8_t mode;
  size_t header;  // bytes in front of the frame
  std::vector<Frame> frames;
};

void StopAll(const Road& road) {
  if (road.mode == ModePg) {
    for (int port = 1; port <= 2; ++port) StopCapture(port, PgCaptureOn[port - 1]);
  } else {
    StopCapture(1, TapCaptureOn);
  }
}

void StartAll(const Road& road) {
  if (road.mode == ModePg) {
    for (int port = 1; port <= 2; ++port) StartCapture(port, PgCaptureOn[port - 1]);
  } else {
    StartCapture(1, TapCaptureOn);
  }
}

struct StoreTimes {
  double total = 0;    // until the last chunk and the tallies are on the disk
  double receive = 0;  // in the frame callback only, as the receive thread spends it
};

StoreTimes RunStore(const Road& road) {
  CurrentMode = road.mode;
  double waited = 0;
  const auto start = Clock::now();
  for (size_t i = 0; i < kFrames; ++i) {
    if (i % kFramesPerCapture == 0) {
      const auto stop = Clock::now();
      StopAll(road);
      StartAll(road);
      waited += Seconds(stop);
    }
    const Frame& f = road.frames[i % road.frames.size()];
    DeviceFrameCallback(f.data(), static_cast<int32_t>(f.size()), static_cast<int32_t>(i / 1000),
                        static_cast<int32_t>(i % 1000));
  }
  const auto stop = Clock::now();
  StopAll(road);  // waits for the chunk files and the tallies
  waited += Seconds(stop);
  const double seconds = Seconds(start);
  // Every frame of the last capture must have been stored.
  const uint32_t stored = ReadCaptureStatus(1).StoredFrames +
                          (road.mode == ModePg ? ReadCaptureStatus(2).StoredFrames : 0);
  if (stored != (kFrames - 1) % kFramesPerCapture + 1) {
    std::fprintf(stderr, "%s: frames were not stored\n", road.name);
    std::exit(1);
  }
  return {seconds, seconds - waited};
}

// Peer 1: the frame bytes alone into one file a capture through a 1 MiB stdio buffer. It
// creates 30 files a run where the store must make one to three a chunk of 500 frames, so it
// bounds what the disk can take, not what the store's work can reach.
double RunPlain(const Road& road, const std::string& file) {
  const auto start = Clock::now();
  std::FILE* f = nullptr;
  static std::vector<char> buffer(1 << 20);
  for (size_t i = 0; i < kFrames; ++i) {
    if (i % kFramesPerCapture == 0) {
      if (f) std::fclose(f);
      std::remove(file.c_str());  // as the store replaces its chunk files
      f = std::fopen(file.c_str(), "wb");
      if (!f) std::abort();
      std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    }
    const Frame& r = road.frames[i % road.frames.size()];
    std::fwrite(r.data() + road.header, 1, r.size() - road.header, f);
  }
  std::fclose(f);
  return Seconds(start);
}

// Peer 2: the files the store writes, as many and as large (a .dts line, a .typ line in PG
// mode, and a 20-byte record header in front of the frame bytes a frame, a chunk file a port
// and 500 frames), built in memory before the clock starts and put in place with plain
// open/write/close/rename over the file of the last capture. It measures what the disk takes
// for the store's files in this run, so the store's ratio to it stays readable when the disk
// is slow.
class PlainChunkFiles {
 public:
  PlainChunkFiles(const std::string& folder, const Road& road) { Build(folder, road); }

  double Run() const {
    const auto start = Clock::now();
    for (size_t capture = 0; capture < kFrames / kFramesPerCapture; ++capture) {
      for (const File& file : files_) WriteFile(file);
    }
    return Seconds(start);
  }

 private:
  struct File {
    std::string name;
    std::string spare;
    std::string bytes;
  };
  struct Port {
    std::string enc = std::string(55, '\0');
    std::string dts;
    std::string typ;
    uint32_t frames = 0;
    uint32_t chunk = 0;
  };

  static void AppendLine(std::string& text, size_t value) {
    text += std::to_string(value);
    text += "\r\n";
  }

  // The files of one capture, in the order the store writes them.
  void Build(const std::string& folder, const Road& road) {
    Port ports[2];
    for (size_t i = 0; i < kFramesPerCapture; ++i) {
      const Frame& r = road.frames[i % road.frames.size()];
      Port& port = ports[road.mode == ModePg ? r[14] : 0];
      const size_t length = r.size() - road.header;
      char header[20] = {4};
      header[12] = static_cast<char>(length);
      header[13] = static_cast<char>(length >> 8);
      port.enc.append(header, sizeof header);
      port.enc.append(reinterpret_cast<const char*>(r.data() + road.header), length);
      AppendLine(port.dts, i % 1000);
      if (road.mode == ModePg) AppendLine(port.typ, 0);
      if (++port.frames < CaptureSlots) continue;
      const std::string base =
          folder + "/P" + std::to_string(&port - ports) + "_" + std::to_string(++port.chunk);
      port.enc.append(6, '\0');
      Add(base + ".dts", std::move(port.dts));
      if (road.mode == ModePg) Add(base + ".typ", std::move(port.typ));
      Add(base + ".enc", std::move(port.enc));
      const uint32_t chunk = port.chunk;
      port = Port();
      port.chunk = chunk;
    }
  }

  void Add(std::string name, std::string bytes) {
    std::string spare = name + ".part";
    files_.push_back({std::move(name), std::move(spare), std::move(bytes)});
  }

  static void WriteFile(const File& file) {
    const int fd = ::open(file.spare.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 ||
        ::write(fd, file.bytes.data(), file.bytes.size()) !=
            static_cast<ssize_t>(file.bytes.size()) ||
        ::close(fd) != 0 || std::rename(file.spare.c_str(), file.name.c_str()) != 0) {
      std::abort();
    }
  }

  std::vector<File> files_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string folder = pattern;
  std::filesystem::create_directories(folder + "/Record/Filter");
  InitProgramState();
  WorkSpaceDir.set(folder);
  PortSettings[0].RxCaptureGUI.FilePath = folder;
  PortSettings[0].RxCaptureGUI.FilePrefix = "A";
  PortSettings[1].RxCaptureGUI.FilePath = folder;
  PortSettings[1].RxCaptureGUI.FilePrefix = "B";

  std::vector<Road> roads;
  roads.push_back({"PG, 64 bytes", ModePg, kPgHeader, PgReports(false)});
  roads.push_back({"PG, mixed", ModePg, kPgHeader, PgReports(true)});
  for (size_t stations : {100, 2000}) {
    for (bool mixed : {false, true}) {
      static std::vector<std::string> names;
      names.push_back("TAP+tallies, " + std::to_string(stations) + " stations, " +
                      (mixed ? "mixed" : "64 bytes"));
      roads.push_back({names.back().c_str(), ModeTap, 0, AdapterFrames(stations, mixed)});
    }
  }

  std::printf("frames %zu a run, median of %d rounds; peers measured in the same run:\n"
              "  chunks: the same chunk files (names, count, sizes) from memory, plain "
              "open/write/rename\n"
              "  one file: the frame bytes alone, one file a capture, 1 MiB-buffered fwrite\n",
              kFrames, kRounds);
  std::printf("%-36s %11s %11s %11s %8s %8s %8s %12s\n", "road", "store fr/s", "chunks fr/s",
              "1 file fr/s", "/chunks", "/1 file", "/line", "receive fr/s");
  int missed = 0;
  for (const Road& road : roads) {
    std::vector<double> store, receive, chunks, plain;
    const PlainChunkFiles chunkPeer(folder, road);
    for (int round = 0; round < kRounds; ++round) {
      const StoreTimes times = RunStore(road);
      store.push_back(kFrames / times.total);
      receive.push_back(kFrames / times.receive);
      chunks.push_back(kFrames / chunkPeer.Run());
      plain.push_back(kFrames / RunPlain(road, folder + "/plain.bin"));
    }
    const double storeRate = Median(store);
    const double chunkRate = Median(chunks);
    const double plainRate = Median(plain);
    const double ratio = storeRate / chunkRate;
    std::string verdict;
    if (storeRate < kLineRate) verdict += " MISSED: below line rate;";
    if (ratio < kLeastChunkRatio) verdict += " MISSED: below half the chunk writer;";
    if (!verdict.empty()) ++missed;
    std::printf("%-36s %11.0f %11.0f %11.0f %8.2f %8.2f %8.2f %12.0f%s\n", road.name, storeRate,
                chunkRate, plainRate, ratio, storeRate / plainRate, storeRate / kLineRate,
                Median(receive), verdict.c_str());
  }
  std::printf("store fr/s: until every chunk and both tallies are on the disk; receive fr/s: the\n"
              "frame callback alone; /line: against two ports' line rate of %.0f fr/s.\n"
              "Targets: store >= line rate and store/chunks >= %.2f on every road: %s\n",
              kLineRate, kLeastChunkRatio,
              missed ? ("MISSED on " + std::to_string(missed) + " of " +
                        std::to_string(roads.size()) + " roads")
                           .c_str()
                     : "met");
  std::filesystem::remove_all(folder);
  return 0;
}
