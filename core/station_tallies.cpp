#include "core/station_tallies.h"

#include "core/background_thread.h"
#include "platform/file_replacement.h"
#include "core/program_state.h"
#include "core/station_tally.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Frames counted while a file is still being read wait in a list this long at most.
constexpr size_t kMaxWaitingFrames = 1 << 16;

using KeyPair = std::pair<TallyKeyText, TallyKeyText>;
using KeyPairs = std::vector<KeyPair>;

constexpr int kMacTally = 0;
constexpr int kIpTally = 1;

// A tally with the counts of the frames that came while its file was being read.
struct TallyCounts {
  enum class State { Reading, Ready, Refused };
  std::string path;  // empty while no workspace is set
  State state = State::Reading;
  StationTally tally;
  KeyPairs waiting;  // counted while Reading
  bool dirty = false;
};

struct TallyFile {
  explicit TallyFile(const char* fileName) : name(fileName) {}
  const char* name;
  TallyCounts current;
  Clock::time_point lastWrite;
  // The previous workspace's tally, written once more after the workspace changed.
  std::vector<TallyCounts> retired;
};

bool ReplaceTallyFile(const std::string& path, const std::string& text) {
  platform::FileReplacement file(path);
  return file.Write(text.data(), text.size()) && file.Commit();
}

class StationTallies {
 public:
  ~StationTallies() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    writer_.Join();
    // The receive thread has stopped before the program ends: this is the last count.
    WritePass(true);
  }

  // Both tallies of a frame (ip is null for a frame that is not IPv4) under one lock: the
  // receive thread takes it once a frame.
  void Count(const KeyPair& mac, const KeyPair* ip) {
    std::lock_guard lock(mutex_);
    FollowWorkspace();
    bool wakeWriter = CountIn(files_[kMacTally].current, mac);
    if (ip) wakeWriter = CountIn(files_[kIpTally].current, *ip) || wakeWriter;
    if (!wakeWriter) return;
    if (!writer_.started()) writer_.Start([this] { RunWriter(); });
    wake_.notify_one();
  }

  void Flush() {
    {
      std::lock_guard lock(mutex_);
      FollowWorkspace();
    }
    WritePass(true);
  }

  void Reset() {
    Flush();
    std::lock_guard pass(io_);
    std::lock_guard lock(mutex_);
    for (TallyFile& file : files_) {
      file.current = TallyCounts();
      file.retired.clear();
      file.lastWrite = {};
    }
    generation_ = UINT64_MAX;
  }

  void SetInterval(std::chrono::milliseconds interval) {
    {
      std::lock_guard lock(mutex_);
      interval_ = interval;
    }
    wake_.notify_one();
  }

 private:
  // True when the writer has new work for the file.
  static bool CountIn(TallyCounts& counts, const KeyPair& keys) {
    if (counts.path.empty()) return false;
    switch (counts.state) {
      case TallyCounts::State::Reading: {
        const bool first = counts.waiting.empty();
        if (counts.waiting.size() < kMaxWaitingFrames) counts.waiting.push_back(keys);
        return first;
      }
      case TallyCounts::State::Ready: {
        counts.tally.Count(keys.first.view(), keys.second.view());
        const bool first = !counts.dirty;
        counts.dirty = true;
        return first;
      }
      case TallyCounts::State::Refused: break;
    }
    return false;
  }

  // A new workspace: the old tallies are written once more, the new ones read afresh.
  void FollowWorkspace() {
    const uint64_t generation = WorkSpaceDir.generation();
    if (generation == generation_) return;
    generation_ = generation;
    const std::string workspace = WorkSpaceDir.get();
    for (TallyFile& file : files_) {
      TallyCounts& old = file.current;
      if (old.dirty || !old.waiting.empty()) file.retired.push_back(std::move(old));
      file.current = TallyCounts();
      if (!workspace.empty()) file.current.path = workspace + "/Record/Filter/" + file.name;
    }
    wake_.notify_one();
  }

  // When the writer thread has work next; Clock::time_point::max() for none.
  Clock::time_point NextWork() const {
    Clock::time_point next = Clock::time_point::max();
    for (const TallyFile& file : files_) {
      const TallyCounts& counts = file.current;
      if (!file.retired.empty()) return Clock::time_point::min();
      if (counts.path.empty()) continue;
      if (counts.state == TallyCounts::State::Reading && !counts.waiting.empty()) {
        return Clock::time_point::min();
      }
      if (counts.state == TallyCounts::State::Ready && counts.dirty) {
        next = std::min(next, file.lastWrite + interval_);
      }
    }
    return next;
  }

  void RunWriter() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      const Clock::time_point next = NextWork();
      if (next == Clock::time_point::max()) {
        wake_.wait(lock);
      } else if (next > Clock::now()) {
        wake_.wait_until(lock, next);
      } else {
        lock.unlock();
        WritePass(false);
        lock.lock();
      }
    }
  }

  // Reads the files still to be read and writes what is due (everything when forced). The
  // counts go on meanwhile: the lock is held only to hand the tallies over.
  void WritePass(bool force) {
    std::lock_guard pass(io_);
    for (TallyFile& file : files_) {
      std::vector<TallyCounts> retired;
      std::string readPath;
      {
        std::lock_guard lock(mutex_);
        std::swap(retired, file.retired);
        if (file.current.state == TallyCounts::State::Reading) readPath = file.current.path;
      }
      for (TallyCounts& old : retired) {
        if (old.state == TallyCounts::State::Reading) LoadCounts(old, ReadLines(old.path));
        if (old.state == TallyCounts::State::Ready) ReplaceTallyFile(old.path, old.tally.Text());
      }
      if (!readPath.empty()) {
        std::optional<std::vector<TallyLine>> lines = ReadLines(readPath);
        std::lock_guard lock(mutex_);
        if (file.current.path == readPath && file.current.state == TallyCounts::State::Reading) {
          LoadCounts(file.current, std::move(lines));
          file.lastWrite = Clock::now();
        }
      }
      WriteFile(file, force);
    }
  }

  // The file's lines; nothing when it is refused.
  static std::optional<std::vector<TallyLine>> ReadLines(const std::string& path) {
    std::string bytes;
    if (ReadTallyFile(path, bytes) == TallyFileRead::Refused) return std::nullopt;
    return ParseTallyLines(bytes);
  }

  // The file read, then the frames that came meanwhile.
  static void LoadCounts(TallyCounts& counts, std::optional<std::vector<TallyLine>> lines) {
    if (!lines) {
      counts.state = TallyCounts::State::Refused;
      counts.waiting.clear();
      return;
    }
    counts.tally.Load(*std::move(lines));
    for (const auto& [first, second] : counts.waiting) {
      counts.tally.Count(first.view(), second.view());
    }
    counts.dirty = !counts.waiting.empty();
    counts.waiting.clear();
    counts.state = TallyCounts::State::Ready;
  }

  void WriteFile(TallyFile& file, bool force) {
    std::string path;
    std::string text;
    {
      std::lock_guard lock(mutex_);
      TallyCounts& counts = file.current;
      if (counts.state != TallyCounts::State::Ready || !counts.dirty) return;
      if (!force && Clock::now() < file.lastWrite + interval_) return;
      path = counts.path;
      text = counts.tally.Text();
      counts.dirty = false;
      file.lastWrite = Clock::now();
    }
    if (ReplaceTallyFile(path, text)) return;
    // Tried again at the next turn (a folder may be missing for now).
    std::lock_guard lock(mutex_);
    if (file.current.path == path) file.current.dirty = true;
  }

  std::mutex mutex_;  // the tallies in memory; held briefly by the receive thread
  std::mutex io_;     // one pass over the files at a time
  std::condition_variable wake_;
  TallyFile files_[2] = {TallyFile("MAC.txt"), TallyFile("IP.txt")};
  uint64_t generation_ = UINT64_MAX;
  std::chrono::milliseconds interval_{250};
  bool stop_ = false;
  BackgroundThread writer_;
};

StationTallies& Tallies() {
  static StationTallies tallies;
  return tallies;
}

constexpr size_t kMacBytes = 12;   // destination and source
constexpr size_t kIpv4Bytes = 34;  // through the IPv4 destination address
constexpr size_t kIpSource = 26;
constexpr size_t kIpDestination = 30;

}  // namespace

void TallyStationAddresses(const uint8_t* frame, size_t length) {
  if (length < kMacBytes) return;
  const KeyPair mac(TallyKey(frame, 6), TallyKey(frame + 6, 6));
  if (length < kIpv4Bytes || frame[12] != 0x08 || frame[13] != 0x00) {
    Tallies().Count(mac, nullptr);
    return;
  }
  const KeyPair ip(TallyKey(frame + kIpSource, 4), TallyKey(frame + kIpDestination, 4));
  Tallies().Count(mac, &ip);
}

void FlushStationTallies() { Tallies().Flush(); }

void ResetStationTallies() { Tallies().Reset(); }

void SetStationTallyWriteInterval(std::chrono::milliseconds interval) {
  Tallies().SetInterval(interval);
}
