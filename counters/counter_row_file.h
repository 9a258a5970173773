#pragma once
// counterrow.cwr: for every named counter row its grid position and whether it is shown, one
// "(row,position,shown)" line each, closed by "#END#".

#include "controls/convert_error.h"
#include "counters/counter_row_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace counters {

struct RowFileContent {
  std::vector<RowLine> lines;  // as read, before the first bad field
  // The conversion error of a field that is no decimal integer; reading stopped there.
  std::optional<controls::EConvertError> error;
};

// Lines are taken 64 characters at a time; reading stops at a piece beginning with "#END#";
// pieces not beginning with "(" are skipped. Any bytes are safe to give it.
RowFileContent ParseRowFile(std::string_view text);

// The file's text for the table: lines 0 to 58 and "#END#", each ended by CR LF.
std::string RowFileText(const CounterRowTable& table);

// counterset.cfg: its lines before the first one that is exactly "#END#".
std::vector<std::string> CounterSetItems(std::string_view text);

}  // namespace counters
