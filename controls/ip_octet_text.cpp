/*
 * Splits a dotted text into four parts and converts the one asked for, so a bad part elsewhere
 * goes unnoticed.
 */
#include "controls/ip_octet_text.h"

#include "controls/convert_error.h"

#include <array>

namespace controls {

uint8_t IpOctetFromText(std::string_view text, int index) {
  if (index < 0 || index > 3) return 0;
  std::array<std::string_view, 4> parts;
  for (int k = 0; k < 3; ++k) {
    const std::size_t dot = text.find('.');
    // "10.20" gives parts "10", "", "" and "20": the remainder lands in the last part, whatever
    // the number of dots.
    if (dot == std::string_view::npos) continue;  // the part is empty and the text stays
    parts[static_cast<std::size_t>(k)] = text.substr(0, dot);
    text.remove_prefix(dot + 1);
  }
  parts[3] = text;
  return static_cast<uint8_t>(decimal_int_or_throw(parts[static_cast<std::size_t>(index)]));
}

}  // namespace controls
