#pragma once
// A station tally file (MAC.txt, IP.txt): one line per address, key "=" count, CR LF, sorted
// case-insensitively, at most 2000 lines grown by the program. The tally is kept in memory and
// the whole file is replaced (temporary file + rename) after every change, so the file always
// holds the counts and a reader never sees half a file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StationTally {
 public:
  static constexpr size_t MaxLines = 2000;

  // Counts one frame's two keys into the file at path: each line whose key matches either is
  // increased once; then a missing first key is added, then a missing second key that differs
  // from the first. Reads the file only when path differs from the last call's.
  void Count(const std::string& path, std::string_view first, std::string_view second);

 private:
  struct Entry {
    std::string key;
    int32_t count = 0;
    std::string line;  // key "=" count
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, Entry*, KeyHash, std::equal_to<>>;

  void Load(const std::string& path);
  // Increases every line whose key is first or second; reports which sides were found.
  void Increase(std::string_view first, std::string_view second, bool& foundFirst,
                bool& foundSecond);
  void Add(std::string_view key);
  bool Write() const;

  std::string path_;
  bool loaded_ = false;
  bool writable_ = false;  // false when the file exists but could not be read
  bool duplicates_ = false;  // a key stands on more than one line (edited by hand)
  std::vector<std::unique_ptr<Entry>> entries_;
  Index index_;  // the first line of each key
};

// The two tallies of the current workspace; every adapter frame goes through both.
// Frames too short for the addresses are not counted.
void TallyMacAddresses(const uint8_t* frame, size_t length);
void TallyIpAddresses(const uint8_t* frame, size_t length);

// Key of some bytes as the tally files write it: two upper-case hex digits and a blank a byte.
std::string TallyKey(const uint8_t* bytes, size_t count);
