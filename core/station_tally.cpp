/*
 * Keeps a sorted list of "key=count" lines and counts two keys per call. Count raises keys already
 * listed, through the index or, once orderFollowsCounts_ is set, by scanning the list; a key not
 * found goes to Add, which drops the first line when the list holds MaxLines. The list and the
 * index point to entries in pool_, and dropped entries are reused through unused_. Nothing here
 * locks, so callers must keep threads apart on one tally.
 */
#include "core/station_tally.h"

#include "util/hex_digit.h"

#include <algorithm>
#include <charconv>

namespace {

unsigned char Upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

bool HasLowerCase(std::string_view key) {
  return std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string_view CountText(int32_t count, char (&buffer)[12]) {
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
  return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

// Whole lines "key=count" compared case-insensitively. A key holds no "=", so the counts only
// matter when the keys are equal but for case.
bool LineLess(std::string_view keyA, int32_t countA, std::string_view keyB, int32_t countB) {
  const size_t common = std::min(keyA.size(), keyB.size());
  for (size_t i = 0; i < common; ++i) {
    if (Upper(keyA[i]) != Upper(keyB[i])) return Upper(keyA[i]) < Upper(keyB[i]);
  }
  // With "AB" and "AB C" the first two characters match, then '=' meets ' '; the space is smaller,
  // so "AB C" comes first.
  if (keyA.size() != keyB.size()) {
    // The shorter line goes on with its "=".
    return keyA.size() < keyB.size() ? '=' < Upper(keyB[common]) : Upper(keyA[common]) < '=';
  }
  char a[12];
  char b[12];
  const std::string_view textA = CountText(countA, a);
  const std::string_view textB = CountText(countB, b);
  // Counts compare as text, so 10 comes before 9.
  return textA < textB;
}

}  // namespace

StationTally::Entry* StationTally::NewEntry() {
  // Pointers to entries are kept in the list and the index, so pool_ must not move its entries
  // when it grows.
  if (unused_.empty()) return &pool_.emplace_back();
  Entry* entry = unused_.back();
  unused_.pop_back();
  return entry;
}

void StationTally::Load(std::vector<TallyLine> lines) {
  index_.clear();
  entries_.clear();
  unused_.clear();
  pool_.clear();
  orderFollowsCounts_ = false;
  entries_.reserve(std::max(lines.size(), MaxLines) + 1);
  index_.reserve(lines.size());
  for (TallyLine& line : lines) {
    Entry* entry = NewEntry();
    entry->key = std::move(line.key);
    entry->count = line.count;
    // A repeated key leaves the index at its first entry. Repeats, and keys with lower case, which
    // may differ from another only by case and then sort by count, switch to the slower path until
    // the next Load.
    if (!index_.try_emplace(entry->key, entry).second || HasLowerCase(entry->key)) {
      orderFollowsCounts_ = true;
    }
    entries_.push_back(entry);
  }
  sorted_ = false;  // checked at the first addition
}

void StationTally::Increase(std::string_view first, std::string_view second, bool& foundFirst,
                            bool& foundSecond) {
  const auto bump = [](Entry& e) {
    if (e.count < INT32_MAX) ++e.count;
  };
  // The scan has no early exit: a loaded file can hold one key on several lines, and each of them
  // rises.
  if (orderFollowsCounts_) {
    for (Entry* e : entries_) {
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
  const auto less = [](const Entry* a, const Entry* b) {
    return LineLess(a->key, a->count, b->key, b->count);
  };
  // Lines the program added stay sorted; only a file edited by hand needs the full check.
  if ((!sorted_ || orderFollowsCounts_) &&
      !std::is_sorted(entries_.begin(), entries_.end(), less)) {
    std::stable_sort(entries_.begin(), entries_.end(), less);
  }
  sorted_ = true;
  // The line dropped is the first in sort order, whatever its count.
  if (entries_.size() == MaxLines) {
    Entry* dropped = entries_.front();
    auto it = index_.find(dropped->key);
    // With repeated keys the index may lead to another entry, which must stay. The erase comes
    // before NewEntry reuses the dropped entry, or the old key would lead to the new one.
    if (it != index_.end() && it->second == dropped) index_.erase(it);
    entries_.erase(entries_.begin());
    unused_.push_back(dropped);
  }
  Entry* entry = NewEntry();
  entry->key.assign(key);
  entry->count = 1;
  if (!index_.try_emplace(entry->key, entry).second || HasLowerCase(key)) {
    orderFollowsCounts_ = true;
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, less), entry);
}

void StationTally::Count(std::string_view first, std::string_view second) {
  bool foundFirst = false;
  bool foundSecond = false;
  Increase(first, second, foundFirst, foundSecond);
  if (!foundFirst) Add(first);
  // A new key given as both arguments is added once, with count 1.
  if (!foundSecond && second != first) Add(second);
}

std::string StationTally::Text() const {
  std::string text;
  text.reserve(entries_.size() * 32);
  char count[12];
  for (const Entry* e : entries_) {
    text += e->key;
    text += '=';
    text += CountText(e->count, count);
    text += "\r\n";
  }
  return text;
}

TallyKeyText TallyKey(const uint8_t* bytes, size_t count) {
  TallyKeyText key;
  // Each byte takes three characters, so 0x0A 0x1F becomes "0A 1F " with size 6; the trailing
  // space belongs to the key. Bytes beyond the text's room are left off.
  count = std::min<size_t>(count, sizeof key.text / 3);
  for (size_t i = 0; i < count; ++i) {
    key.text[3 * i] = hexdigit::kUpper[bytes[i] >> 4];
    key.text[3 * i + 1] = hexdigit::kUpper[bytes[i] & 0x0F];
    key.text[3 * i + 2] = ' ';
  }
  key.size = static_cast<uint8_t>(count * 3);
  return key;
}
