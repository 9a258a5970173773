#pragma once
// One station tally in memory: one line per address, key "=" count, sorted case-insensitively
// by the whole line whenever a line is added, at most 2000 lines grown by the program (a longer
// file edited by hand is not trimmed). No file access: the tally files are read and written by
// the station tallies' writer (station_tallies.h).

#include "core/station_tally_lines.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StationTally {
 public:
  static constexpr size_t MaxLines = 2000;

  StationTally() = default;
  // The lines point into the pool: a copy would point into the original's. Moving keeps the
  // pool's entries where they are.
  StationTally(const StationTally&) = delete;
  StationTally& operator=(const StationTally&) = delete;
  StationTally(StationTally&&) = default;
  StationTally& operator=(StationTally&&) = default;

  // Replaces the whole tally with a file's lines, in their order.
  void Load(std::vector<TallyLine> lines);
  // Counts one frame's two keys: each line whose key matches either is increased once; then a
  // missing first key is added, then a missing second key that differs from the first.
  void Count(std::string_view first, std::string_view second);
  // The file's text: every line ended by CR LF.
  std::string Text() const;

 private:
  struct Entry {
    std::string key;
    int32_t count = 0;
  };
  // Keys are views of the entries' own keys, which stay where they are.
  using Index = std::unordered_map<std::string_view, Entry*>;

  void Increase(std::string_view first, std::string_view second, bool& foundFirst,
                bool& foundSecond);
  void Add(std::string_view key);
  Entry* NewEntry();

  // The lines in their order. The entries live in the pool and keep their place there; a line
  // dropped from a full tally leaves its entry for the next line added, so a tally that keeps
  // taking new addresses allocates nothing and moves only pointers.
  std::vector<Entry*> entries_;
  std::deque<Entry> pool_;
  std::vector<Entry*> unused_;
  Index index_;  // the first line of each key
  // Lines whose keys differ only in their letters' case, or repeat exactly, sort by their
  // counts too (files edited by hand): the order must then be checked before every addition.
  bool orderFollowsCounts_ = false;
  bool sorted_ = true;  // known to be sorted since the last addition
};

// A key as the tally files write it: two upper-case hex digits and a blank a byte (up to 6).
struct TallyKeyText {
  char text[18] = {};
  uint8_t size = 0;
  std::string_view view() const { return {text, size}; }
};
TallyKeyText TallyKey(const uint8_t* bytes, size_t count);
