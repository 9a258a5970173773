#pragma once
// The decode view's two lookups over a filled model: the bytes of a tree line, and the tree
// line of a byte.

#include <cstdint>

#include "decode/core/decode_model.h"

namespace decode {

// The range of a line by its level and positions: a title its layer range, a field line its
// field range, a sub-line its sub-field range; deeper lines and positions outside the table
// have none (end 0).
ByteRange RangeOfLine(const DecodeModel& model, NodeId line);

// The line that shows the byte at offset: the first ranged field line holding it, walking
// layers 1-19 and their fields 0-99 and numbering the ranged ones as the FieldNodes slots run;
// once the numbering passes the count the walk ends. No field holds it: the title of the first
// layer whose range holds it. kNoNode when nothing holds it or the slot found is empty.
NodeId LineOfByte(const DecodeModel& model, uint64_t offset);

}  // namespace decode
