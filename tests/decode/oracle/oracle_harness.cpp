/*
 * Compares the lines our decode prints for a set of frames with tshark's reading of the same
 * bytes, as laid down by a table that pairs labels with tshark fields. The frames go into one pcap
 * that tshark reads twice, once for values and once for byte positions, and both outputs are
 * parsed into one map per frame. Each frame is then decoded on our side, and lines and occurrences
 * are paired by their order. Differences are collected as messages instead of stopping at the
 * first, so an empty result means agreement. A separate check looks up a table's names in tshark's
 * own field list.
 */
#include "tests/decode/oracle/oracle_harness.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "decode/core/decode_frame.h"
#include "decode/core/decode_lookup.h"
#include "tests/decode/pcap_files.h"
#include "tests/decode/program_run.h"

namespace decodetest {

namespace {

using decode::DecodeModel;
using decode::NodeId;

struct OurLine {
  std::string value;
  decode::ByteRange range;
};

struct Position {
  size_t instance;  // which instance of the table's proto holds the field
  uint64_t pos;
  uint64_t size;
};

// Per frame: field name -> its occurrences.
using TsharkValues = std::vector<std::map<std::string, std::vector<std::string>>>;
using TsharkPositions = std::vector<std::map<std::string, std::vector<Position>>>;

// Unlike std::getline alone, this keeps an empty last part, so a row whose final column is empty
// still has all its columns: "a" and a tab give "a" and "". Empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// The label must stand at the very start of the line. A field's ourValue hook may rewrite the text
// behind it, or return nothing, in which case the line is not counted at all.
void AddOurLine(const DecodeModel& model, NodeId line, const OracleField& field,
                std::vector<OurLine>& lines) {
  const std::string text(model.Text(line));
  if (text.rfind(field.label, 0) != 0) return;
  std::optional<std::string> value = text.substr(field.label.size());
  if (field.ourValue != nullptr) value = field.ourValue(*value);
  if (value) lines.push_back({*value, decode::RangeOfLine(model, line)});
}

// Lines are gathered over all layers whose title is in the table, in model order. That order
// matters, since CompareFrame pairs the n-th line with tshark's n-th occurrence.
std::vector<OurLine> OurLines(const DecodeModel& model, const OracleTable& table,
                              const OracleField& field) {
  std::vector<OurLine> lines;
  for (int32_t top = 0; top < model.TopLevelCount(); ++top) {
    const NodeId title = model.TopLevel(top);
    if (std::find(table.layerTitles.begin(), table.layerTitles.end(), model.Text(title)) ==
        table.layerTitles.end()) {
      continue;
    }
    for (NodeId line = model.FirstChild(title); line != decode::kNoNode;
         line = model.NextSibling(line)) {
      // Level 1 means the direct children of the title; any other level looks only at the children
      // of those lines.
      if (field.level == 1) {
        AddOurLine(model, line, field, lines);
        continue;
      }
      for (NodeId sub = model.FirstChild(line); sub != decode::kNoNode;
           sub = model.NextSibling(sub)) {
        AddOurLine(model, sub, field, lines);
      }
    }
  }
  return lines;
}

// Reads the leading digits and ignores what follows, so "0x0800 (IPv4)" gives 2048 and "64 hops"
// gives 64. Text without a digit up front, or a bare "0x", gives nothing, which SameNumber counts
// as a mismatch.
std::optional<uint64_t> OurNumber(const std::string& value) {
  const bool hex = value.rfind("0x", 0) == 0;
  const std::string digits = hex ? value.substr(2) : value;
  size_t used = 0;
  while (used < digits.size() &&
         (hex ? std::isxdigit(static_cast<unsigned char>(digits[used])) != 0
              : std::isdigit(static_cast<unsigned char>(digits[used])) != 0)) {
    ++used;
  }
  if (used == 0) return std::nullopt;
  return std::strtoull(digits.substr(0, used).c_str(), nullptr, hex ? 16 : 10);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// tshark's number in any base, shifted right by peerShift, times the field's scale, against ours.
bool SameNumber(std::optional<uint64_t> ours, const std::string& theirs, uint64_t scale,
                uint32_t peerShift = 0) {
  // Base 0 takes hex, decimal or octal from the prefix. The end pointer then rejects anything left
  // over, so a word such as "True" never passes for 0; an empty string leaves nothing over and
  // needs its own test.
  char* end = nullptr;
  const uint64_t peer = std::strtoull(theirs.c_str(), &end, 0) >> peerShift;
  return ours && !theirs.empty() && *end == '\0' && *ours == peer * scale;
}

bool SameValue(const OracleField& field, const std::string& ours, const std::string& theirs) {
  switch (field.kind) {
    case OracleValue::kNumber: return SameNumber(OurNumber(ours), theirs, field.scale);
    // The number is taken from behind the first " ( ", three characters long: "0x11 ( 17 )" is
    // compared as 17.
    case OracleValue::kParenDecimal: {
      const size_t open = ours.find(" ( ");
      return SameNumber(open == std::string::npos ? std::nullopt : OurNumber(ours.substr(open + 3)),
                        theirs, field.scale);
    }
    case OracleValue::kMac: return Lower(ours) == Lower(theirs);
    case OracleValue::kText: return ours == theirs;
    // tshark gives the whole byte and our line only its upper half: 0x45 is shifted to 4 before
    // comparing.
    case OracleValue::kHighNibble: return SameNumber(OurNumber(ours), theirs, field.scale, 4);
    // tshark separates bytes with colons and we print one run of digits, so "0a:0b" matches
    // "0x0A0B".
    case OracleValue::kHexBytes: {
      std::string pairs = theirs;
      std::erase(pairs, ':');
      return ours.rfind("0x", 0) == 0 && Lower(ours.substr(2)) == Lower(pairs);
    }
  }
  return false;
}

// Both runs must get the same rules; otherwise they would dissect the frames differently and their
// occurrence counts would not agree.
void AddDecodeAs(const OracleTable& table, std::vector<std::string>& args) {
  for (const std::string& rule : table.decodeAs) {
    args.push_back("-d");
    args.push_back(rule);
  }
}

// Asks for all occurrences of each field, with a tab between fields and the byte 0x01 between
// occurrences, as text values may contain tshark's default comma. The columns follow the order of
// table.fields, on which ReadFields relies.
std::vector<std::string> FieldsArgs(const std::string& pcap, const OracleTable& table) {
  std::vector<std::string> args = {
      "-r",           pcap, "-n",           "-T", "fields",         "-E",
      "occurrence=a", "-E", "separator=/t", "-E", "aggregator=\x01"};
  AddDecodeAs(table, args);
  for (const OracleField& field : table.fields) {
    args.push_back("-e");
    args.push_back(field.tsharkField);
  }
  return args;
}

std::vector<std::string> PdmlArgs(const std::string& pcap, const OracleTable& table) {
  std::vector<std::string> args = {"-r", pcap, "-n", "-T", "pdml"};
  AddDecodeAs(table, args);
  return args;
}

std::optional<TsharkValues> ReadFields(const ProgramOutput& run, const OracleTable& table,
                                       size_t frames, std::vector<std::string>& faults) {
  if (run.status != 0) {
    faults.push_back("tshark -T fields failed: " + run.err);
    return std::nullopt;
  }
  const std::vector<std::string> lines = Split(run.out, '\n');
  TsharkValues values(frames);
  for (size_t frame = 0; frame < frames && frame < lines.size(); ++frame) {
    const std::vector<std::string> columns = Split(lines[frame], '\t');
    for (size_t i = 0; i < table.fields.size() && i < columns.size(); ++i) {
      // An empty column means the field is absent from the frame. It gets no map entry, since an
      // entry would count as one occurrence with an empty value.
      if (!columns[i].empty()) {
        values[frame][table.fields[i].tsharkField] = Split(columns[i], '\x01');
      }
    }
  }
  return values;
}

std::optional<TsharkPositions> ReadPdml(const ProgramOutput& run, const OracleTable& table,
                                        size_t frames, std::vector<std::string>& faults) {
  if (run.status != 0) {
    faults.push_back("tshark -T pdml failed: " + run.err);
    return std::nullopt;
  }
  // The tags are matched by pattern, without an XML parser, and name must be the first attribute.
  // The leading space in the next two patterns makes them match whole attribute names only.
  static const std::regex kTag(R"re(<(proto|field) name="([^"]+)"[^>]*>)re");
  static const std::regex kPos(R"re( pos="(\d+)")re");
  static const std::regex kSize(R"re( size="(\d+)")re");
  TsharkPositions positions;
  size_t packet = 0;
  while ((packet = run.out.find("<packet>", packet)) != std::string::npos) {
    // If the closing tag is missing, end is npos: the text then runs to the end of the output, and
    // the next search finds nothing and ends the loop.
    const size_t end = run.out.find("</packet>", packet);
    const std::string text = run.out.substr(packet, end - packet);
    auto& fields = positions.emplace_back();
    size_t instances = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTag);
         it != std::sregex_iterator(); ++it) {
      if ((*it)[1] == "proto") {
        // Fields carry the number of the latest instance of the table's protocol opened before
        // them. With IP inside IP, the inner header's fields get instance 1.
        if ((*it)[2] == table.tsharkProto) ++instances;
        continue;
      }
      const std::string tag = (*it)[0];
      std::smatch pos, size;
      // A field without a position is still recorded, as 0 and 0, because the number of entries
      // has to equal the number of values from the other run.
      const bool placed = std::regex_search(tag, pos, kPos) && std::regex_search(tag, size, kSize);
      fields[(*it)[2]].push_back({instances == 0 ? 0 : instances - 1,
                                  placed ? std::stoull(pos[1].str()) : 0,
                                  placed ? std::stoull(size[1].str()) : 0});
    }
    packet = end;
  }
  if (positions.size() != frames) faults.push_back("tshark -T pdml gave a different frame count");
  // Gives the caller one map per frame even after a count fault, so indexing by frame stays in
  // bounds.
  positions.resize(frames);
  return positions;
}

size_t OurLayers(const DecodeModel& model, const OracleTable& table) {
  size_t layers = 0;
  for (int32_t top = 0; top < model.TopLevelCount(); ++top) {
    const std::string title(model.Text(model.TopLevel(top)));
    if (std::find(table.layerTitles.begin(), table.layerTitles.end(), title) !=
        table.layerTitles.end()) {
      ++layers;
    }
  }
  return layers;
}

void CompareFrame(const OracleTable& table, size_t frame, const DecodeModel& model,
                  const std::map<std::string, std::vector<std::string>>& values,
                  const std::map<std::string, std::vector<Position>>& positions,
                  std::vector<std::string>& faults) {
  const std::string where = "frame " + std::to_string(frame + 1) + ": ";
  const size_t layers = OurLayers(model, table);
  for (const OracleField& field : table.fields) {
    const std::vector<OurLine> ours = OurLines(model, table, field);
    const auto found = values.find(field.tsharkField);
    const auto place = positions.find(field.tsharkField);
    const std::vector<std::string> allValues =
        found != values.end() ? found->second : std::vector<std::string>{};
    const std::vector<Position> allPlaces =
        place != positions.end() ? place->second : std::vector<Position>{};
    // Value i and position i come from separate runs and are joined by index alone, which holds
    // only if both runs saw the field equally often.
    if (allValues.size() != allPlaces.size()) {
      faults.push_back(where + field.tsharkField + ": fields and pdml disagree on its count");
      continue;
    }
    std::vector<std::string> theirs;
    std::vector<Position> theirPlaces;
    for (size_t i = 0; i < allValues.size(); ++i) {
      // tshark may dissect further than we do, for example into the IP header quoted by an ICMP
      // error. With one layer on our side, only its instance 0 is compared. With none, all its
      // values are dropped and the frame raises no fault, which is why ExpectSameAsTshark checks
      // separately that the layer is reached.
      if (allPlaces[i].instance >= layers) continue;
      theirs.push_back(allValues[i]);
      theirPlaces.push_back(allPlaces[i]);
    }
    // With unequal counts, pairing by index would set lines against the wrong occurrences, so one
    // message replaces a string of misleading ones.
    if (ours.size() != theirs.size()) {
      faults.push_back(where + std::to_string(ours.size()) + " lines \"" + field.label + "\" but " +
                       std::to_string(theirs.size()) + " " + field.tsharkField);
      continue;
    }
    for (size_t i = 0; i < ours.size(); ++i) {
      if (!SameValue(field, ours[i].value, theirs[i])) {
        faults.push_back(where + "\"" + field.label + ours[i].value + "\" but " +
                         field.tsharkField + " " + theirs[i]);
      }
      const Position p = theirPlaces[i];
      // Our range is half-open: position 14 and size 20 must equal [14, 34). Rows with
      // compareRange off still have their values compared.
      if (field.compareRange && ours[i].range != decode::ByteRange{p.pos, p.pos + p.size}) {
        faults.push_back(where + "\"" + field.label + "\" covers [" +
                         std::to_string(ours[i].range.start) + "," +
                         std::to_string(ours[i].range.end) + ") but " + field.tsharkField +
                         " pos " + std::to_string(p.pos) + " size " + std::to_string(p.size));
      }
    }
  }
}

}  // namespace

std::vector<std::string> CompareWithTshark(const OracleTable& table,
                                           const std::vector<Bytes>& frames) {
  std::vector<std::string> faults;
  testsupport::TempFolder folder;
  const std::string pcap = folder.file("oracle.pcap");
  if (!WritePcap(pcap, frames)) return {"cannot write " + pcap};
  // The two dissections of the same pcap run side by side: each tshark spends most of its
  // time loading its dissectors.
  const std::vector<ProgramOutput> runs =
      RunProgramsTogether("tshark", {FieldsArgs(pcap, table), PdmlArgs(pcap, table)});
  // Both outputs are read before either is tested, so if both runs fail, both messages are
  // reported.
  const auto values = ReadFields(runs[0], table, frames.size(), faults);
  const auto positions = ReadPdml(runs[1], table, frames.size(), faults);
  if (!values || !positions) return faults;
  DecodeModel model;
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    decode::DecodeFrame(FrameText(frames[frame]), model);
    CompareFrame(table, frame, model, (*values)[frame], (*positions)[frame], faults);
  }
  return faults;
}

// Returns the names in table order, compared fields first and skipped ones after. If tshark cannot
// deliver its list, all names come back as unknown, so the check fails rather than passing unseen.
std::vector<std::string> UnknownTsharkFields(const OracleTable& table) {
  // tshark's field list is 19 MB: one run per process, and only the table's names looked up.
  static const std::string kFieldList = RunProgram("tshark", {"-G", "fields"}).out;
  // The transparent comparator lets the sets be searched with a string_view, without building a
  // string for each line of the list.
  std::set<std::string, std::less<>> wanted;
  for (const OracleField& field : table.fields) wanted.insert(field.tsharkField);
  for (const SkippedField& field : table.skipped) wanted.insert(field.tsharkField);
  std::set<std::string, std::less<>> known;
  const std::string_view list = kFieldList;
  for (size_t start = 0; start < list.size();) {
    // A last line without a newline gives npos, which the minimum turns into the end of the list.
    const size_t end = std::min(list.find('\n', start), list.size());
    const std::string_view line = list.substr(start, end - start);
    start = end + 1;
    // "F\t<title>\t<name>\t...": the name is the third column.
    if (!line.starts_with("F\t")) continue;
    // The search starts behind "F" and its tab, so it finds the tab that closes the title. In
    // "F\tVersion\tip.version\t4" that is index 9, and the name runs from 10 to the next tab.
    const size_t nameStart = line.find('\t', 2);
    if (nameStart == std::string_view::npos) continue;
    const std::string_view name =
        line.substr(nameStart + 1, line.find('\t', nameStart + 1) - nameStart - 1);
    if (wanted.contains(name)) known.emplace(name);
  }
  std::vector<std::string> unknown;
  for (const OracleField& field : table.fields) {
    if (!known.contains(field.tsharkField)) unknown.push_back(field.tsharkField);
  }
  for (const SkippedField& field : table.skipped) {
    if (!known.contains(field.tsharkField)) unknown.push_back(field.tsharkField);
  }
  return unknown;
}

}  // namespace decodetest
