/*
 * Maps a BGP message type to its name; types count from 1, so type 5 reads entry 4, and 0 is
 * caught before the subtraction.
 */
#include "decode/app/bgp_message_type_name.h"

#include <array>
#include <string_view>

namespace decode {

std::string BgpMessageTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 5> kNames = {"Open", "Update", "Notification",
                                                             "Keep Alive", "Route refresh"};
  if (type == 0 || type > kNames.size()) return "Not defined";
  return std::string(kNames[type - 1]);
}

}  // namespace decode
