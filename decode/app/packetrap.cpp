// Internet Route Access Protocol: a small fixed header and one data line; its row is in
// data_line_headers.cpp.
#include <array>
#include <string_view>

#include "decode/app/data_line_headers.h"
#include "decode/core/decoders.h"

namespace decode {

std::string RapCommandName(uint64_t command) {
  static constexpr std::array<std::string_view, 5> kNames = {"No operation", "Poll", "Error",
                                                             "Add route", "Purge route"};
  if (command < kNames.size()) return std::string(kNames[command]);
  return command == 65535 ? "Not defined" : "Unknown";
}

void DecodeRAP(const DecodeCall& call) {
  DecodeFixedHeader(call, DataLineHeaderLayout(DataLineHeader::kRap));
}

}  // namespace decode
