#pragma once
// Short manufacturer names by 24-bit OUI.

#include <cstdint>
#include <span>

struct OuiRow {
  uint32_t oui;
  char name[13];  // up to ten characters as a rule, a few fixed names a little longer
};

// Every row, sorted by OUI, keys unique.
std::span<const OuiRow> OuiNameTable();

// The short name of the manufacturer that owns oui, or nullptr when the table has none.
const char* OuiName(uint32_t oui);
