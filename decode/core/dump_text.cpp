#include "decode/core/dump_text.h"

#include <cstring>
#include <vector>

#include "decode/core/decode_lookup.h"
#include "decode/core/field_text.h"

namespace decode {

namespace {

bool NeedsEscape(uint8_t code) { return code == '\\' || code < 0x20 || code >= 0x7F; }

// Whether any of sixteen bytes needs its escape: below 0x20, from 0x7F, or "\". Most texts
// need none, so they are checked a block at a time (the compiler's vector extension, which
// becomes a few vector instructions on any target).
bool BlockNeedsEscape(const char* at) {
  using Block = uint8_t __attribute__((vector_size(16)));
  Block bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  const auto hits = (bytes < 0x20) | (bytes >= 0x7F) | (bytes == '\\');
  uint64_t halves[2];
  std::memcpy(halves, &hits, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Where the first byte from `from` on that needs its escape lies (text.size() when none).
size_t NextToEscape(std::string_view text, size_t from) {
  constexpr size_t kBlock = 16;
  size_t i = from;
  for (; i + kBlock <= text.size(); i += kBlock) {
    if (BlockNeedsEscape(text.data() + i)) break;
  }
  for (; i < text.size(); ++i) {
    if (NeedsEscape(static_cast<uint8_t>(text[i]))) return i;
  }
  return text.size();
}

// Which LayerNodes and FieldNodes slot (-1: none) each node sits in.
struct SlotsOfNodes {
  std::vector<int32_t> layer;
  std::vector<int32_t> field;
};

SlotsOfNodes FindSlots(const DecodeModel& model) {
  SlotsOfNodes slots{std::vector<int32_t>(model.NodeCount(), -1),
                     std::vector<int32_t>(model.NodeCount(), -1)};
  for (int32_t slot = DecodeModel::kNodeSlots; slot-- > 0;) {
    const NodeId node = model.LayerNode(slot);
    if (model.IsNode(node)) slots.layer[node] = slot;
  }
  for (int32_t slot = DecodeModel::kFieldSlots; slot-- > 0;) {
    const NodeId node = model.FieldNode(slot);
    if (model.IsNode(node)) slots.field[node] = slot;
  }
  return slots;
}

void AppendNode(const DecodeModel& model, const DumpOptions& options, const SlotsOfNodes& slots,
                bool escape, NodeId node, std::string& out) {
  out.append(2 * static_cast<size_t>(model.Level(node)), ' ');
  if (escape) {
    AppendEscapedDumpText(model.Text(node), out);
  } else {
    out += model.Text(node);
  }
  if (options.ranges) {
    const ByteRange range = RangeOfLine(model, node);
    out += '\t';
    if (range.end == 0) {
      out += '-';
    } else {
      out += '[';
      AppendDecimalText(range.start, out);
      out += ',';
      AppendDecimalText(range.end, out);
      out += ')';
    }
    if (slots.layer[node] >= 0) {
      out += " L=";
      AppendDecimalText(static_cast<uint64_t>(slots.layer[node]), out);
    }
    if (slots.field[node] >= 0) {
      out += " #";
      AppendDecimalText(static_cast<uint64_t>(slots.field[node]), out);
    }
  }
  out += '\n';
}

// The node after node in pre-order: its first child, else the next sibling of it or of the
// nearest ancestor that has one (top-level nodes follow one another by position).
NodeId NextInPreOrder(const DecodeModel& model, NodeId node) {
  if (model.FirstChild(node) != kNoNode) return model.FirstChild(node);
  for (; model.Parent(node) != kNoNode; node = model.Parent(node)) {
    if (model.NextSibling(node) != kNoNode) return model.NextSibling(node);
  }
  return model.TopLevel(model.Position(node) + 1);
}

}  // namespace

void AppendEscapedDumpText(std::string_view text, std::string& out) {
  size_t plain = 0;  // start of the run of bytes that go out as they are
  for (size_t i = NextToEscape(text, 0); i < text.size(); i = NextToEscape(text, plain)) {
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    const auto code = static_cast<uint8_t>(text[i]);
    if (code == '\\') {
      out += "\\\\";
    } else {
      const char escape[] = {'\\', 'x', kHexDigits[code >> 4], kHexDigits[code & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
  out.append(text.data() + plain, text.size() - plain);
}

std::string EscapeDumpText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscapedDumpText(text, out);
  return out;
}

std::string NodePath(const DecodeModel& model, NodeId node) {
  std::string path;
  for (; model.IsNode(node); node = model.Parent(node)) {
    path.insert(0, (model.Parent(node) == kNoNode ? "" : "/") + DecimalText(model.Position(node)));
  }
  return path;
}

void AppendDump(const DecodeModel& model, const DumpOptions& options, std::string& out) {
  // Slots are looked up only for the ranges form.
  const SlotsOfNodes slots = options.ranges ? FindSlots(model) : SlotsOfNodes{};
  // Most dumps hold no byte that needs its escape: their lines are written as they stand.
  const bool escape = NextToEscape(model.Texts(), 0) < model.Texts().size();
  // Nodes are stored in the order they were added, and every node is added under a node that
  // exists; following the links keeps pre-order whatever that order was.
  for (NodeId node = model.TopLevel(0); node != kNoNode; node = NextInPreOrder(model, node)) {
    AppendNode(model, options, slots, escape, node, out);
  }
  out += "count=";
  AppendSignedDecimalText(model.Count(), out);
  out += '\n';
  if (options.at) {
    const NodeId line = LineOfByte(model, *options.at);
    out += "at " + DecimalText(*options.at) + ": ";
    out += line == kNoNode ? std::string("none")
                           : NodePath(model, line) + "\t" + EscapeDumpText(model.Text(line));
    out += '\n';
  }
}

}  // namespace decode
