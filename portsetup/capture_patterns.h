#pragma once
// The match rows of the two capture filters: resetting and copying a filter's working rows, and
// packing rows into the device record. Conversion failures throw controls::EConvertError.

#include "device/KorvexAPI.h"
#include "portsetup/capture_setup_frame.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace portsetup {

// Row r's byte width: 6 in rows 1-2, 4 in rows 3-6.
inline std::size_t RowWidth(int row) { return RAVIK_UDF_WIDTH[row - 1]; }

// filter 1 or 2: every working row unticked, "0" length and offset, zero value and mask; the
// working logic index 0.
void ResetPatternGrid(CaptureSetupFrame& frame, int filter);
// The working rows and logic index take the user-defined rows as they stand.
void CopyUserDefinedRows(CaptureSetupFrame& frame, int filter);
// Both filters' rows, enable bits and logic indexes from the working rows; nothing else of the
// record is touched.
void PackCapturePatterns(CaptureSetupFrame& frame, Ravik_StartRxCapture_T& record);
// The same from any rows, into one filter of a record.
void PackPatternRows(const PatternGrid& grid, const ItemList& logic, Ravik_UDFFilter_T& patterns,
                     uint8_t& enable, uint16_t& logicIndex);

// Writes the five cells of row (1..6) as they are given and ticks the row.
void WritePatternRow(PatternGrid& grid, int row, int length, int offset, std::string value,
                     std::string mask);

// The first two characters of each three-character group: "AB CD EF " gives "ABCDEF".
std::string StripHexBlanks(std::string_view text);
// A value or mask cell as bytes.size() bytes; later pairs are ignored. Every pair must be two
// hex digits (either case).
void UnpackHexCell(std::string_view cell, std::span<uint8_t> bytes);

}  // namespace portsetup
