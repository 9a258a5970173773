/*
 * Works on name text alone: the caller says whether the chosen file exists, so nothing here
 * touches the disk.
 */
#include "capture/capture_file_names.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace capture {

std::filesystem::path ExportFileName(const std::filesystem::path& chosen, bool chosenExists) {
  std::string name = chosen.filename().string();
  if (chosenExists) {
    // A name without a dot makes find return npos, and substr then keeps all of it: "page" becomes
    // "page.xlsx".
    name = name.substr(0, name.find('.')) + ".xlsx";
  } else if (name.find(".xlsx") == std::string::npos) {
    name += ".xlsx";
  }
  return chosen.parent_path() / name;
}

std::filesystem::path EncNameForDts(const std::filesystem::path& dts) {
  std::string text = dts.string();
  constexpr std::string_view kDts = ".dts";
  // The size test comes first, since text.end() - 4 would lie before the start of a shorter name.
  const bool endsInDts =
      text.size() >= kDts.size() &&
      std::equal(kDts.begin(), kDts.end(), text.end() - kDts.size(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  if (endsInDts) text.resize(text.size() - kDts.size());
  return text + ".enc";
}

}  // namespace capture
