#pragma once
// Sparse name tables: a value's name from a list of (value, name) rows, or the table's default.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace decode {

using NamedValue = std::pair<uint64_t, std::string_view>;

inline std::string NameFromList(std::span<const NamedValue> names, uint64_t value,
                                std::string_view fallback) {
  for (const NamedValue& named : names) {
    if (named.first == value) return std::string(named.second);
  }
  return std::string(fallback);
}

}  // namespace decode
