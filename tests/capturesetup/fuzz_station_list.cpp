// Any bytes as MAC.txt and as IP.txt through the station list readers.
#include "portsetup/station_wizard.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static portsetup::StationListGrid list;
  list.Reset(4);
  portsetup::FillMacStationList(list, bytes);
  if (list.Cell(0, 2000) != "2000") std::abort();
  list.Reset(3);
  portsetup::FillIpStationList(list, bytes);
  if (list.Cell(0, 1) != "1") std::abort();
  return 0;
}
