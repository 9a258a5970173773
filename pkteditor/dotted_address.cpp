/*
 * Repairs a partly typed address as text first, then reads its four numbers and writes them out
 * again, so the returned text and octets always agree.
 */
#include "pkteditor/dotted_address.h"

#include "controls/ip_octet_text.h"

#include <algorithm>
#include <string>

namespace pkteditor {

CompletedAddress CompleteDottedAddress(Text text) {
  if (text == ".") text = "0.0.0.0";
  // Over the whole text, however long it is.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '.' && text[i + 1] == '.') text[i + 1] = '0';
  // Counted after the repair, which uses up a dot: "1..2.3" is now "1.02.3", has two dots, gains
  // ".0" and reads as 1.2.3.0.
  const auto dots = std::count(text.begin(), text.end(), '.');
  if (!text.empty() && text.front() == '.') text.insert(text.begin(), '0');
  static constexpr const char* kMissing[] = {".0.0.0", ".0.0", ".0"};
  if (dots < 3) text += kMissing[dots];
  CompletedAddress completed;
  for (int k = 0; k < 4; ++k) completed.octets[k] = controls::IpOctetFromText(text, k);
  for (int k = 0; k < 4; ++k) {
    if (k) completed.text += '.';
    completed.text += std::to_string(completed.octets[k]);
  }
  return completed;
}

bool PadToWidth(Text& text, int width) {
  if (static_cast<int>(text.size()) >= width) return false;
  text.append(static_cast<std::size_t>(width) - text.size(), '0');
  return true;
}

}  // namespace pkteditor
