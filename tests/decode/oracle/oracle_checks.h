#pragma once
// What the network-layer oracle tests add to the table harness. Line checks compare values the
// harness cannot reach: lines below a field line (sub-lines of a group) and numbers that
// tshark splits over several fields. Each check names our line by the labels it
// starts with, from the title's child down, and the tshark fields whose values, times their
// scales, add up to our number. Values only: the ranges of such lines are checked by the case
// tables.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/oracle/oracle_harness.h"
#include "tests/decode/pcap_files.h"
#include "tests/decode/program_run.h"

namespace decodetest {

// How our value text reads as a number.
enum class LineNumber {
  kHexOrDecimal,         // "0x" hex digits, or decimal digits
  kMajorMinor,           // "12.4": major * 256 + minor, as the release's two bytes
  kDecimalAfterHexMark,  // "0x" then decimal digits (a decimal shown behind "0x")
};

// A tshark field's first occurrence in the frame, times the scale.
struct TsharkPart {
  std::string field;
  uint64_t scale = 1;
};

struct LineCheck {
  std::vector<std::string> labels;  // our line's label at each level below the title
  std::vector<TsharkPart> parts;
  LineNumber number = LineNumber::kHexOrDecimal;
};

namespace linecheck {

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

inline std::optional<uint64_t> ParseOurs(const std::string& value, LineNumber number) {
  char* end = nullptr;
  if (number == LineNumber::kMajorMinor) {
    const uint64_t major = std::strtoull(value.c_str(), &end, 10);
    if (*end != '.') return std::nullopt;
    return major * 256 + std::strtoull(end + 1, nullptr, 10);
  }
  if (number == LineNumber::kDecimalAfterHexMark) {
    if (!value.starts_with("0x")) return std::nullopt;
    const uint64_t parsed = std::strtoull(value.c_str() + 2, &end, 10);
    if (end == value.c_str() + 2) return std::nullopt;
    return parsed;
  }
  const bool hex = value.starts_with("0x");
  const uint64_t parsed = std::strtoull(value.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
  if (end == value.c_str() + (hex ? 2 : 0)) return std::nullopt;
  return parsed;
}

// The value text after the labels, under the first top-level line titled `title`.
inline std::optional<std::string> OurValue(const decode::DecodeModel& model,
                                           const std::string& title,
                                           const std::vector<std::string>& labels) {
  decode::NodeId parent = decode::kNoNode;
  for (int32_t top = 0; top < model.TopLevelCount() && parent == decode::kNoNode; ++top) {
    if (model.Text(model.TopLevel(top)) == title) parent = model.TopLevel(top);
  }
  if (parent == decode::kNoNode) return std::nullopt;
  std::string value;
  for (const std::string& label : labels) {
    decode::NodeId line = model.FirstChild(parent);
    while (line != decode::kNoNode && !model.Text(line).starts_with(label)) {
      line = model.NextSibling(line);
    }
    if (line == decode::kNoNode) return std::nullopt;
    value = model.Text(line).substr(label.size());
    parent = line;
  }
  return value;
}

}  // namespace linecheck

// How many of the frames the decode takes as far as a layer titled `title`.
inline size_t FramesReaching(const std::string& title, const std::vector<Bytes>& frames) {
  size_t reaching = 0;
  decode::DecodeModel model;
  for (const Bytes& frame : frames) {
    decode::DecodeFrame(FrameText(frame), model);
    if (linecheck::OurValue(model, title, {}).has_value()) ++reaching;
  }
  return reaching;
}

// One message per value that differs, per line missing on our side, per field missing on
// tshark's, over all frames.
inline std::vector<std::string> CompareLineValues(const std::string& title,
                                                  const std::vector<LineCheck>& checks,
                                                  const std::vector<Bytes>& frames) {
  testsupport::TempFolder folder;
  const std::string pcap = folder.file("lines.pcap");
  if (!WritePcap(pcap, frames)) return {"cannot write " + pcap};
  std::vector<std::string> args = {"-r", pcap,           "-n", "-T",          "fields",
                                   "-E", "occurrence=f", "-E", "separator=/t"};
  for (const LineCheck& check : checks) {
    for (const TsharkPart& part : check.parts) {
      args.push_back("-e");
      args.push_back(part.field);
    }
  }
  const ProgramOutput run = RunProgram("tshark", args);
  if (run.status != 0) return {"tshark -T fields failed: " + run.err};
  const std::vector<std::string> rows = linecheck::Split(run.out, '\n');
  std::vector<std::string> faults;
  decode::DecodeModel model;
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    decode::DecodeFrame(FrameText(frames[frame]), model);
    const std::string where = "frame " + std::to_string(frame + 1) + ": ";
    if (frame >= rows.size()) {
      faults.push_back(where + "no row from tshark");
      continue;
    }
    const std::vector<std::string> columns = linecheck::Split(rows[frame], '\t');
    size_t column = 0;
    for (const LineCheck& check : checks) {
      uint64_t theirs = 0;
      bool complete = true;
      for (const TsharkPart& part : check.parts) {
        const std::string value = column < columns.size() ? columns[column] : std::string();
        ++column;
        if (value.empty()) {
          faults.push_back(where + "no " + part.field);
          complete = false;
          continue;
        }
        theirs += std::strtoull(value.c_str(), nullptr, 0) * part.scale;
      }
      const std::optional<std::string> text = linecheck::OurValue(model, title, check.labels);
      const std::optional<uint64_t> ours =
          text ? linecheck::ParseOurs(*text, check.number) : std::nullopt;
      if (!ours) {
        faults.push_back(where + "no number after \"" + check.labels.back() + "\"");
      } else if (complete && *ours != theirs) {
        faults.push_back(where + "\"" + check.labels.back() + *text + "\" but tshark " +
                         std::to_string(theirs));
      }
    }
  }
  return faults;
}

// The table's rows and the line checks on the frames, every one of which must reach the
// table's first layer: a fixture that stops short would compare nothing.
inline void ExpectSameAsTshark(const OracleTable& table, const std::vector<Bytes>& frames,
                               const std::vector<LineCheck>& checks = {}) {
  const std::string& title = table.layerTitles.front();
  EXPECT_EQ(FramesReaching(title, frames), frames.size()) << "frames reaching " << title;
  for (const std::string& fault : CompareWithTshark(table, frames)) ADD_FAILURE() << fault;
  if (checks.empty()) return;
  for (const std::string& fault : CompareLineValues(title, checks, frames)) {
    ADD_FAILURE() << fault;
  }
}

}  // namespace decodetest
