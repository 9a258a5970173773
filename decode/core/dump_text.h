#pragma once
// The text form of a decoded model that decode-dump prints and the tests compare: every node
// in pre-order, two blanks of indent a level, then the count.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decode/core/decode_model.h"

namespace decode {

struct DumpOptions {
  bool ranges = false;         // TAB, "[s,e)" or "-", " L=n", " #j" after every line
  std::optional<uint64_t> at;  // adds the line the byte at this offset selects
};

// "\" as "\\", bytes below 0x20 and from 0x7F as "\xHH".
std::string EscapeDumpText(std::string_view text);
// The same, appended to out without a text of its own (the dump's hot path).
void AppendEscapedDumpText(std::string_view text, std::string& out);
// The node's positions: "L", "L/k", "L/k/s" ...
std::string NodePath(const DecodeModel& model, NodeId node);
// Appends the dump of model to out (nodes, "count=N", and the "at" line when asked).
void AppendDump(const DecodeModel& model, const DumpOptions& options, std::string& out);

}  // namespace decode
