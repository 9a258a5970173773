/*
 * Turns the wizard's station pairs into pattern rows and a logic choice, pair 1 for filter 1 and
 * pair 2 for filter 2. Layer 2 writes MAC address rows directly. Layer 3 looks at the direction
 * and at which stations are "Any", then calls the one Set function that fits. Only the rows a case
 * needs are written, so the others must have been cleared beforehand.
 */
#include "portsetup/capture_wizard_rows.h"

#include "portsetup/capture_filter_rows.h"
#include "portsetup/capture_patterns.h"

namespace portsetup {
namespace {

constexpr const char* kAny = "Any";
constexpr const char* kForward = "--->";
constexpr const char* kBackward = "<---";
constexpr const char* kBoth = "<--->";

constexpr int kDestinationMac = 0;
constexpr int kSourceMac = 6;
constexpr int kEtherType = 12;  // layer-3 rows take no VLAN tag into account
// An Ethernet header without a tag takes 14 bytes, and IPv4 keeps the source address at its byte
// 12 and the destination at 16: 14 + 12 = 26 and 14 + 16 = 30.
constexpr int kIpSource = 26;
constexpr int kIpDestination = 30;

struct Cell {
  std::string value;
  std::string mask;
};

// A whole MAC address, its first two bytes and its last four.
Cell Full(const std::string& station) {
  // "Any" gets a zero mask, so no bit of the address is compared.
  if (station == kAny) return {"00 00 00 00 00 00 ", "00 00 00 00 00 00 "};
  return {station, "FF FF FF FF FF FF "};
}
Cell Head(const std::string& station) {
  if (station == kAny) return {"00 00 00 00 ", "00 00 00 00 "};
  // Each byte takes three characters, so six characters are two bytes: "AA BB CC DD EE FF " gives
  // "AA BB 00 00 ", with the padding masked out.
  return {station.substr(0, 6) + "00 00 ", "FF FF 00 00 "};
}
Cell Tail(const std::string& station) {
  if (station == kAny) return {"00 00 00 00 ", "00 00 00 00 "};
  // The same address gives "CC DD EE FF ". The size test is needed because substr throws when its
  // start lies past the end of the text.
  return {station.size() > 6 ? station.substr(6, 12) : std::string(), "FF FF FF FF "};
}

void WriteCell(PatternGrid& grid, int row, int length, int offset, Cell cell) {
  WritePatternRow(grid, row, length, offset, std::move(cell.value), std::move(cell.mask));
}

void EtherTypeRow(CaptureSetupFrame& frame, int filter, int row) {
  SetPatternRow(frame, filter, row, 2, kEtherType, "08 00 ", "FF FF ");
}
// Matches one whole address exactly. It has no case for "Any", so callers must sort that out
// first, as BuildLayer3WizardFilters does.
void AddressRow(CaptureSetupFrame& frame, int filter, int row, int offset,
                const std::string& station) {
  SetPatternRow(frame, filter, row, 4, offset, DottedIpToHexText(station), "FF FF FF FF ");
}

}  // namespace

// A pair whose direction is none of the three arrows leaves its filter's rows and logic untouched.
// The result is always 0.
int BuildLayer2WizardFilters(CaptureSetupFrame& frame) {
  for (int filter = 1; filter <= 2; ++filter) {
    const StationPair& pair = frame.AdvStringGridWizard.Pairs[std::size_t(filter - 1)];
    const FilterControls f = frame.Filter(filter);
    PatternGrid& grid = *f.AdvString1;
    const std::string& s1 = pair.Station1;
    const std::string& s2 = pair.Station2;
    if (pair.Direction == kForward || pair.Direction == kBackward) {
      const bool forward = pair.Direction == kForward;
      // Forward means Station1 sends, so Station2 is the destination; backward swaps the two.
      WriteCell(grid, 1, 6, kDestinationMac, Full(forward ? s2 : s1));
      WriteCell(grid, 2, 6, kSourceMac, Full(forward ? s1 : s2));
      f.cbLogicCtrl1->SetItemIndex(1);
    } else if (pair.Direction == kBoth) {
      // Rows 1 and 2 match frames from Station2 to Station1. Rows 3 to 6 match the opposite way,
      // with each six-byte address split into a two-byte and a four-byte row, the second starting
      // 2 bytes further on.
      WriteCell(grid, 1, 6, kDestinationMac, Full(s1));
      WriteCell(grid, 2, 6, kSourceMac, Full(s2));
      WriteCell(grid, 3, 2, kDestinationMac, Head(s2));
      WriteCell(grid, 4, 4, kDestinationMac + 2, Tail(s2));
      WriteCell(grid, 5, 2, kSourceMac, Head(s1));
      WriteCell(grid, 6, 4, kSourceMac + 2, Tail(s1));
      f.cbLogicCtrl1->SetItemIndex(8);
    }
  }
  return 0;
}

// Two "Any" stations are handled first, so the direction no longer matters for them and at most
// one "Any" reaches the later branches. A direction that is neither one-way arrow is treated as
// both ways.
void BuildLayer3WizardFilters(CaptureSetupFrame& frame) {
  for (int filter = 1; filter <= 2; ++filter) {
    const StationPair& pair = frame.AdvStringGridWizardL3.Pairs[std::size_t(filter - 1)];
    const std::string& s1 = pair.Station1;
    const std::string& s2 = pair.Station2;
    const bool any1 = s1 == kAny;
    const bool any2 = s2 == kAny;
    if (any1 && any2) {
      SetAnyIpPattern(frame, filter);
    } else if (pair.Direction == kForward || pair.Direction == kBackward) {
      // Station `from` sends to station `to`.
      const bool forward = pair.Direction == kForward;
      // For a backward pair with Station1 set and Station2 "Any", `from` is "Any" and `to` is
      // Station1, so SetToStationPattern is used.
      const std::string& from = forward ? s1 : s2;
      const std::string& to = forward ? s2 : s1;
      if (from == kAny)
        SetToStationPattern(frame, to, filter);
      else if (to == kAny)
        SetFromStationPattern(frame, from, filter);
      else
        SetStationToStationPattern(frame, from, to, filter);
    } else if (any1 || any2) {
      // Exactly one station is "Any" here; the other one is passed on.
      SetStationEitherWayPattern(frame, any1 ? s2 : s1, filter);
    } else {
      SetStationPairPattern(frame, s1, s2, filter);
    }
  }
}

void SetAnyIpPattern(CaptureSetupFrame& frame, int filter) {
  EtherTypeRow(frame, filter, 1);
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(0);
}

void SetToStationPattern(CaptureSetupFrame& frame, const std::string& station, int filter) {
  AddressRow(frame, filter, 1, kIpDestination, station);
  EtherTypeRow(frame, filter, 2);
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(1);
}

void SetFromStationPattern(CaptureSetupFrame& frame, const std::string& station, int filter) {
  AddressRow(frame, filter, 1, kIpSource, station);
  EtherTypeRow(frame, filter, 2);
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(1);
}

void SetStationToStationPattern(CaptureSetupFrame& frame, const std::string& source,
                                const std::string& destination, int filter) {
  AddressRow(frame, filter, 1, kIpSource, source);
  AddressRow(frame, filter, 2, kIpDestination, destination);
  EtherTypeRow(frame, filter, 3);
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(2);
}

void SetStationEitherWayPattern(CaptureSetupFrame& frame, const std::string& station, int filter) {
  EtherTypeRow(frame, filter, 1);
  AddressRow(frame, filter, 2, kIpDestination, station);
  AddressRow(frame, filter, 3, kIpSource, station);
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(1);
}

// Source X or Y (rows 1, 2) and destination X or Y (rows 4, 5); rows 3 and 6 stay cleared.
void SetStationPairPattern(CaptureSetupFrame& frame, const std::string& first,
                           const std::string& second, int filter) {
  AddressRow(frame, filter, 1, kIpSource, first);
  AddressRow(frame, filter, 2, kIpSource, second);
  AddressRow(frame, filter, 4, kIpDestination, first);
  AddressRow(frame, filter, 5, kIpDestination, second);
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(6);
}

}  // namespace portsetup
