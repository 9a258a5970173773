#include "app/core/station_tally.h"

#include "app/core/program_state.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

int32_t ParseCount(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return 0;
  if (ec == std::errc::result_out_of_range) return text.front() == '-' ? 0 : INT32_MAX;
  if (ec != std::errc()) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string LineOf(std::string_view key, int32_t count) {
  std::string line(key);
  line += '=';
  line += std::to_string(count);
  return line;
}

unsigned char Upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Upper(x) < Upper(y); });
}

// Reads the whole file; false when it exists and cannot be read. A missing file is empty.
bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno == ENOENT;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done,
                               static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

// The spare file beside path that takes each new version before it is swapped in.
std::string SpareOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + "." + path.substr(name) + ".tmp";
}

// Opens the spare for a new version. The spare holds the version swapped out last time; it is
// written over only when nobody has it open (a write lease is granted only then), so a reader
// that opened the old version keeps it whole. Otherwise a fresh spare is made.
int OpenSpare(const std::string& spare) {
  int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return fd;
  }
  if (fd >= 0) ::close(fd);
  ::unlink(spare.c_str());
  return ::open(spare.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Replaces the file at path with text so that a reader sees the old or the new file whole.
// The new version is swapped in with the old one (rename exchange) rather than renamed over
// it: renaming over a file makes the file system flush and free the old one, which costs a
// disk round trip on every frame.
bool ReplaceFile(const std::string& path, const std::string& text) {
  const std::string spare = SpareOf(path);
  const int fd = OpenSpare(spare);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  if (::close(fd) != 0 || !written) return false;
  if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  return std::rename(spare.c_str(), path.c_str()) == 0;
}

}  // namespace

void StationTally::Load(const std::string& path) {
  path_ = path;
  loaded_ = true;
  entries_.clear();
  index_.clear();
  duplicates_ = false;
  std::string text;
  writable_ = ReadWholeFile(path, text);
  if (!writable_) return;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    auto entry = std::make_unique<Entry>();
    entry->key = std::string(line.substr(0, eq));
    entry->count = eq == std::string_view::npos ? 0 : ParseCount(line.substr(eq + 1));
    entry->line = LineOf(entry->key, entry->count);
    if (!index_.try_emplace(entry->key, entry.get()).second) duplicates_ = true;
    entries_.push_back(std::move(entry));
  }
}

void StationTally::Increase(std::string_view first, std::string_view second, bool& foundFirst,
                            bool& foundSecond) {
  const auto bump = [](Entry& e) {
    if (e.count < INT32_MAX) ++e.count;
    e.line = LineOf(e.key, e.count);
  };
  if (duplicates_) {
    for (auto& e : entries_) {
      const bool isFirst = e->key == first;
      const bool isSecond = e->key == second;
      if (!isFirst && !isSecond) continue;
      bump(*e);
      foundFirst = foundFirst || isFirst;
      foundSecond = foundSecond || isSecond;
    }
    return;
  }
  if (auto it = index_.find(first); it != index_.end()) {
    bump(*it->second);
    foundFirst = true;
  }
  if (second == first) {
    foundSecond = foundFirst;
    return;
  }
  if (auto it = index_.find(second); it != index_.end()) {
    bump(*it->second);
    foundSecond = true;
  }
}

void StationTally::Add(std::string_view key) {
  if (entries_.size() == MaxLines) {
    auto it = index_.find(entries_.front()->key);
    if (it != index_.end() && it->second == entries_.front().get()) index_.erase(it);
    entries_.erase(entries_.begin());
  }
  auto entry = std::make_unique<Entry>();
  entry->key = std::string(key);
  entry->count = 1;
  entry->line = LineOf(key, 1);
  index_.try_emplace(entry->key, entry.get());
  const auto less = [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
    return LessIgnoringCase(a->line, b->line);
  };
  // The list is sorted whenever a line is added; a file edited by hand may not have been.
  if (!std::is_sorted(entries_.begin(), entries_.end(), less)) {
    std::stable_sort(entries_.begin(), entries_.end(), less);
  }
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, less);
  entries_.insert(at, std::move(entry));
}

bool StationTally::Write() const {
  std::string text;
  text.reserve(entries_.size() * 24);
  for (const auto& e : entries_) {
    text += e->line;
    text += "\r\n";
  }
  return ReplaceFile(path_, text);
}

void StationTally::Count(const std::string& path, std::string_view first,
                         std::string_view second) {
  if (!loaded_ || path != path_) Load(path);
  if (!writable_) return;
  bool foundFirst = false;
  bool foundSecond = false;
  Increase(first, second, foundFirst, foundSecond);
  if (!foundFirst) Add(first);
  if (!foundSecond && second != first) Add(second);
  Write();
}

std::string TallyKey(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string key(count * 3, ' ');
  for (size_t i = 0; i < count; ++i) {
    key[3 * i] = kDigits[bytes[i] >> 4];
    key[3 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return key;
}

namespace {

// Both tallies run on the receive thread; the lock keeps them whole should another thread
// deliver an adapter frame.
std::mutex tally_mutex;
StationTally mac_tally;
StationTally ip_tally;
uint64_t tally_folder_generation = UINT64_MAX;
std::string tally_folder;

// The current workspace's record folder; empty while no workspace is set.
const std::string& TallyFolder() {
  const uint64_t generation = WorkSpaceDir.generation();
  if (generation != tally_folder_generation) {
    const std::string workspace = WorkSpaceDir.get();
    tally_folder = workspace.empty() ? std::string() : workspace + "/Record/Filter/";
    tally_folder_generation = generation;
  }
  return tally_folder;
}

constexpr size_t kMacBytes = 12;  // destination and source
constexpr size_t kIpv4Bytes = 34;  // through the IPv4 destination address
constexpr size_t kIpSource = 26;
constexpr size_t kIpDestination = 30;

}  // namespace

void TallyMacAddresses(const uint8_t* frame, size_t length) {
  if (length < kMacBytes) return;
  std::lock_guard lock(tally_mutex);
  const std::string& folder = TallyFolder();
  if (folder.empty()) return;
  mac_tally.Count(folder + "MAC.txt", TallyKey(frame, 6), TallyKey(frame + 6, 6));
}

void TallyIpAddresses(const uint8_t* frame, size_t length) {
  if (length < kIpv4Bytes || frame[12] != 0x08 || frame[13] != 0x00) return;
  std::lock_guard lock(tally_mutex);
  const std::string& folder = TallyFolder();
  if (folder.empty()) return;
  ip_tally.Count(folder + "IP.txt", TallyKey(frame + kIpSource, 4),
                 TallyKey(frame + kIpDestination, 4));
}
