/*
 * Turns a capture screen record into its text file and back, both directions driven by one table
 * of settings. Each setting pairs a key with a written form and an accessor that yields a pointer
 * or span into whichever record it is given. Writing walks the table's sections in order and
 * appends field after field; reading looks a key up in an index over the same settings and stores
 * through the same accessor. The reset checks the initial file against a scratch record, copies it
 * over the working file if it reads well, and then loads the working file.
 */
#include "core/settings/capture_filter_file.h"

#include "core/settings/number_text.h"
#include "core/settings/program_paths.h"
#include "platform/file_open.h"
#include "platform/ui_text.h"

#include <functional>
#include <type_traits>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace settings {

namespace {

using Record = Ravik_StartRxCapture_GUI_T;
using Device = Ravik_StartRxCapture_T;

// How a value is written: "0x" and 2 or 4 digits, "0x" and two digits a byte, the text itself, or
// two digits without "0x" (the wizard's layer alone). All numbers are read alike.
enum class Form { X2, X4, Bytes, Text, Layer };

using Field = std::variant<uint8_t*, uint16_t*, uint32_t*, std::span<uint8_t>, std::string*>;

// The accessor takes the record as an argument instead of holding one, so a single static table
// serves every record. The type it returns decides how a value is read and written; the form only
// chooses the digits of a written number.
struct Setting {
  std::string key;
  Form form;
  std::function<Field(Record&)> field;
};

struct Section {
  std::string_view title;  // empty: no title lines
  std::vector<Setting> settings;
};

// The member pointer is kept by value and applied when the accessor runs. T has to be a type that
// Field holds a pointer to, or the return does not compile.
template <typename T>
Setting member(std::string key, Form form, T Record::*m) {
  return {std::move(key), form, [m](Record& r) -> Field { return &(r.*m); }};
}

// The array becomes a span of its four bytes, written first byte first: 192, 168, 0, 1 gives
// 0xC0A80001.
Setting address(std::string key, uint8_t (Record::*m)[4]) {
  return {std::move(key), Form::Bytes, [m](Record& r) -> Field { return std::span(r.*m); }};
}

// As member, but for fields one level down, in the device record nested in the screen record.
template <typename T>
Setting device_member(std::string key, Form form, T Device::*m) {
  return {std::move(key), form, [m](Record& r) -> Field { return &(r.UserDefinedFilters.*m); }};
}

// The set character becomes part of each key: a set of 'A' would give rbTemplateA1 to
// rbTemplateA6, for array indices 0 to 5. The accessors copy the member pointers, so `t` is needed
// only during the call.
std::vector<Setting> template_settings(const CaptureTemplateFields& t) {
  const std::string s(1, t.set);
  std::vector<Setting> out;
  for (int k = 0; k < 6; ++k)
    out.push_back(member("rbTemplate" + s + std::to_string(k + 1), Form::X2, t.templates[k]));
  out.push_back(member("rbAllUserDefined" + s, Form::X2, t.all_user_defined));
  out.push_back(member("SelectSIP" + s, Form::X2, t.select_sip));
  out.push_back(member("SelectDIP" + s, Form::X2, t.select_dip));
  out.push_back(address("SIP" + s, t.sip));
  out.push_back(address("DIP" + s, t.dip));
  out.push_back(member("SelectSrcPort" + s, Form::X2, t.select_src_port));
  out.push_back(member("SelectDstPort" + s, Form::X2, t.select_dst_port));
  out.push_back(member("SrcPort" + s, Form::X4, t.src_port));
  out.push_back(member("DstPort" + s, Form::X4, t.dst_port));
  out.push_back(member("VLAN" + s, Form::X2, t.vlan));
  return out;
}

// What differs between the two filters' pattern sections. The number goes into the key text alone;
// the member pointers choose the data, so the two must be given to match.
struct PatternMembers {
  int filter;  // 1 or 2
  Ravik_UDFFilter_T Device::*patterns;
  uint16_t Device::*logic;
  uint8_t Device::*enable;
};

// The keys are grouped by kind, not by pattern: all lengths, then all offsets, contents and masks.
// Merging the loops would change the order of the lines in the file. Keys count from 1 and indices
// from 0, so k = 0 of filter 2 is F2_UDF1Len.
std::vector<Setting> pattern_settings(const PatternMembers& p) {
  const std::string f = std::to_string(p.filter);
  const std::string prefix = "F" + f + "_UDF";
  const auto patterns = p.patterns;
  // Captures a copy of the member pointer, not `p`: the accessors live on in the static table
  // after `p`, a temporary in build_layout, is gone.
  const auto udf = [patterns](Record& r) -> Ravik_UDFFilter_T& {
    return r.UserDefinedFilters.*patterns;
  };
  std::vector<Setting> out;
  for (size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    out.push_back({prefix + std::to_string(k + 1) + "Len", Form::X2,
                   [udf, k](Record& r) -> Field { return &udf(r).Length[k]; }});
  for (size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    out.push_back({prefix + std::to_string(k + 1) + "Offset", Form::X4,
                   [udf, k](Record& r) -> Field { return &udf(r).Offset[k]; }});
  for (size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    out.push_back(
        {prefix + std::to_string(k + 1) + "Content", Form::Bytes, [udf, k](Record& r) -> Field {
           // The patterns share one content array, each owning RAVIK_UDF_WIDTH[k] bytes from
           // RAVIK_UDF_POS[k]. The digits written follow from that width, not from the pattern's
           // Length value.
           return std::span(udf(r).Content).subspan(RAVIK_UDF_POS[k], RAVIK_UDF_WIDTH[k]);
         }});
  for (size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k)
    out.push_back(
        {prefix + std::to_string(k + 1) + "Mask", Form::Bytes, [udf, k](Record& r) -> Field {
           // Same position and width as the content, so both keys of a pattern cover the same
           // range of bytes.
           return std::span(udf(r).Mask).subspan(RAVIK_UDF_POS[k], RAVIK_UDF_WIDTH[k]);
         }});
  out.push_back(device_member("Filter" + f + "UDFLogic", Form::X2, p.logic));
  out.push_back(device_member("EnableFilter" + f + "UDF", Form::X2, p.enable));
  return out;
}

// The order here is the order of the lines in the file. Keys must be unique across all sections:
// the reader's index keeps the first setting of a key, so a second one would be written but never
// read back.
std::vector<Section> build_layout() {
  std::vector<Section> layout;
  layout.push_back({"", {member("mode", Form::X2, &Record::mode)}});
  layout.push_back({"# general Setup",
                    {member("rbCaptureAll", Form::X2, &Record::rbCaptureAll),
                     member("rbWizard", Form::X2, &Record::rbWizard),
                     member("rbAdvanced", Form::X2, &Record::rbAdvanced),
                     member("rbCap_Size", Form::X2, &Record::rbCap_Size),
                     member("chkFilter1", Form::X2, &Record::chkFilter1),
                     member("chkFilter2", Form::X2, &Record::chkFilter2),
                     member("chkCap_CRC", Form::X2, &Record::chkCap_CRC),
                     member("chkCap_Align", Form::X2, &Record::chkCap_Align),
                     member("chkCap_Dribble", Form::X2, &Record::chkCap_Dribble),
                     member("chkCap_SerNum", Form::X2, &Record::chkCap_SerNum),
                     member("chkCap_DI", Form::X2, &Record::chkCap_DI),
                     member("rbCapSize_SmallLower", Form::X2, &Record::rbCapSize_SmallLower),
                     member("rbCapSize_BiggerUpper", Form::X2, &Record::rbCapSize_BiggerUpper),
                     member("rbCapSize_BtwLowerUpper", Form::X2, &Record::rbCapSize_BtwLowerUpper),
                     member("UpperCapuredPktSize", Form::X4, &Record::UpperCapuredPktSize),
                     member("LowerCapuredPktSize", Form::X4, &Record::LowerCapuredPktSize)}});
  layout.push_back({"# buffer",
                    {member("FilePath", Form::Text, &Record::FilePath),
                     member("FilePrefix", Form::Text, &Record::FilePrefix)}});
  layout.push_back({"# filter 1, template", template_settings(kCaptureTemplateFields[0])});
  layout.push_back({"# filter 2, template", template_settings(kCaptureTemplateFields[1])});
  layout.push_back({"# filter 1 all user defined",
                    pattern_settings({1, &Device::Filter1, &Device::Filter1UDFLogic,
                                      &Device::EnableFilter1UDF})});
  layout.push_back({"# filter 2 all user defined",
                    pattern_settings({2, &Device::Filter2, &Device::Filter2UDFLogic,
                                      &Device::EnableFilter2UDF})});
  // The layer is written without "0x", a 2 as 02. It still reads back, because hex_value takes
  // digits with or without the prefix.
  layout.push_back({"",
                    {member("Layer", Form::Layer, &Record::Layer),
                     member("Station1_T1", Form::Text, &Record::Station1_T1),
                     member("Direction_T1", Form::X2, &Record::Direction_T1),
                     member("Station2_T1", Form::Text, &Record::Station2_T1),
                     member("Station1_T2", Form::Text, &Record::Station1_T2),
                     member("Direction_T2", Form::X2, &Record::Direction_T2),
                     member("Station2_T2", Form::Text, &Record::Station2_T2),
                     member("Station1L3_T1", Form::Text, &Record::Station1L3_T1),
                     member("DirectionL3_T1", Form::X2, &Record::DirectionL3_T1),
                     member("Station2L3_T1", Form::Text, &Record::Station2L3_T1),
                     member("Station1L3_T2", Form::Text, &Record::Station1L3_T2),
                     member("DirectionL3_T2", Form::X2, &Record::DirectionL3_T2),
                     member("Station2L3_T2", Form::Text, &Record::Station2L3_T2)}});
  return layout;
}

// Built on first use and then left unchanged. The reader's index holds pointers to these settings
// and views of their keys, so moving or editing them later would leave it dangling.
const std::vector<Section>& layout() {
  static const std::vector<Section> sections = build_layout();
  return sections;
}

// Every key the reader takes: all the writer writes but "mode", and "CaptureCtrl", which only
// the reader knows.
const std::unordered_map<std::string_view, const Setting*>& readable_settings() {
  // Static because the index below keeps its address and a view of its key. It is not in the
  // layout, so the writer never puts it out.
  static const Setting capture_ctrl = device_member("CaptureCtrl", Form::X4, &Device::CaptureCtrl);
  static const auto table = [] {
    std::unordered_map<std::string_view, const Setting*> keys;
    for (const Section& section : layout())
      for (const Setting& s : section.settings)
        if (s.key != "mode") keys.emplace(s.key, &s);
    keys.emplace(capture_ctrl.key, &capture_ctrl);
    return keys;
  }();
  return table;
}

// The digit count is a minimum that pads with zeros: 5 becomes 0x05 as X2, 0x0005 as X4 and 05 as
// Layer.
void append_number(std::string& out, Form form, uint32_t value) {
  switch (form) {
    case Form::X4: return append_hex_with_prefix(out, value, 4);
    case Form::Layer: return append_hex_digits(out, value, 2);
    default: return append_hex_with_prefix(out, value, 2);
  }
}

// The value goes straight onto the end of the file's text: a file holds some two hundred.
void append_value(std::string& out, const Setting& s, Record& record) {
  // The type of the field picks the branch at compile time, so a new alternative in Field that is
  // neither a string nor a span falls into the number branch.
  std::visit(
      [&s, &out](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::string*>) {
          out.append(*field);
        } else if constexpr (std::is_same_v<F, std::span<uint8_t>>) {
          append_hex_bytes(out, field);
        } else {
          append_number(out, s.form, static_cast<uint32_t>(*field));
        }
      },
      s.field(record));
}

// Each byte is stored as soon as it converts, so a short value keeps the bytes before the gap.
void store_bytes(std::span<uint8_t> bytes, std::string_view value) {
  // The field's size drives the loop, not the value's length, so digits beyond the last byte are
  // ignored.
  for (size_t i = 0; i < bytes.size(); ++i) {
    // For 0xC0A80001 the pairs start at 2, 4, 6 and 8, giving C0, A8, 00 and 01.
    const size_t at = 2 + 2 * i;  // the first two characters are skipped whatever they are
    // substr throws when it starts past the end, so a value that has run out gives an empty pair
    // instead.
    const std::string_view pair = at < value.size() ? value.substr(at, 2) : std::string_view();
    // Two hex digits, as the program writes them, are read here; anything else as a number is.
    const int high = pair.size() == 2 ? hex_digit(pair[0]) : -1;
    const int low = pair.size() == 2 ? hex_digit(pair[1]) : -1;
    if (high >= 0 && low >= 0) {
      bytes[i] = static_cast<uint8_t>(high * 16 + low);
    } else {
      // A lone last digit counts as a whole number: "A" goes in as "0xA" and is stored as 10.
      bytes[i] = static_cast<uint8_t>(hex_value("0x" + std::string(pair)));
    }
  }
}

// Numbers are cut to their field's width, never range-checked.
void store_value(const Setting& s, Record& record, std::string_view value) {
  // The setting's form is not consulted, so "0x05" and "05" both store 5. 0x1FF in a one-byte
  // field leaves 0xFF. A number that fails to convert throws before the assignment, and its field
  // keeps the old value.
  std::visit(
      [value](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::string*>) {
          field->assign(value);
        } else if constexpr (std::is_same_v<F, std::span<uint8_t>>) {
          store_bytes(field, value);
        } else {
          *field = static_cast<std::remove_pointer_t<F>>(hex_value(value));
        }
      },
      s.field(record));
}

// The returned function refers to the record and does not copy it, so the record must outlive it.
SettingStore store_into(Record& record) {
  return [&record](std::string_view key, std::string_view value) {
    const auto& keys = readable_settings();
    const auto it = keys.find(key);
    // An unknown key is passed over without an error, and so is "mode", which the index leaves
    // out.
    if (it != keys.end()) store_value(*it->second, record, value);
  };
}

}  // namespace

std::string rx_capture_config_text(const Ravik_StartRxCapture_GUI_T& record) {
  static constexpr std::string_view kRule =
      "#---------------------------------------------------------------------------";
  // The field accessors serve the reader too, so they take a record that may change; the writer
  // only reads through them.
  Record& fields = const_cast<Record&>(record);
  SettingsText text;
  text.line("# Ravik: RxCapture Configuration").line("--").line("# Symbol # for memo");
  for (const Section& section : layout()) {
    if (!section.title.empty()) text.line(kRule).line(section.title).line(kRule);
    for (const Setting& s : section.settings)
      text.setting_appended(s.key, [&](std::string& out) { append_value(out, s, fields); });
  }
  // The readers below are given this same closing text; change them together.
  text.line("## END");
  return std::move(text).take();
}

SettingsLoad read_rx_capture_config_text(std::string_view text,
                                         Ravik_StartRxCapture_GUI_T& record) {
  return apply_settings(text, "## END", store_into(record));
}

SettingsLoad LoadRxCaptureConfig(const std::filesystem::path& file,
                                 Ravik_StartRxCapture_GUI_T* record) {
  // Only a missing file is reported from here. A box for a bad value stays in the result for the
  // caller to show.
  SettingsLoad load = load_settings(file, "## END", store_into(*record));
  if (load.result == LoadResult::Missing) warn_missing_file(file);
  return load;
}

bool SaveRxCaptureConfig(const std::filesystem::path& file, Ravik_StartRxCapture_GUI_T record) {
  return platform::write_whole_file(file.string(), rx_capture_config_text(record));
}

// A missing initial file is passed over without a box. Whatever became of the initial file, the
// working file is loaded afterwards.
void ResetRxCaptureConfig(const std::filesystem::path& workspace_dir, int port,
                          Ravik_StartRxCapture_GUI_T* record, const platform::BoxSink& boxes) {
  const auto initial = capture_filter_file(workspace_dir, port, FilterFile::Initial);
  const auto working = capture_filter_file(workspace_dir, port, FilterFile::Working);
  // The initial file is checked before it replaces the working one: a damaged one would spread
  // its damage into every later start. Then the working file is read as it stands.
  const SettingsFileText content = read_settings_file(initial);
  // Both failing branches below end their box with this text, so it is formed ahead of them.
  const std::string not_copied = platform::fill_text(
      KorvexText::tr("It was not copied over %1, which was read as it stands. Both files were "
                     "left as they were."),
      {working.filename().string()});
  if (content.text) {
    // The check stores values as it reads, so it gets a copy; the caller's record takes its values
    // from the working file alone.
    Ravik_StartRxCapture_GUI_T scratch = *record;
    const SettingsReading check = read_settings(*content.text, "## END", store_into(scratch));
    // The text written is the very text that was checked; the initial file is not read a second
    // time.
    if (check.result() == LoadResult::Loaded)
      platform::write_whole_file(working.string(), *content.text);
    else
      boxes(settings_damage_box(initial.string(), "## END", check, not_copied));
  } else if (content.exists) {
    boxes(unreadable_settings_box(initial, content.error, not_copied));
  }
  if (auto load = LoadRxCaptureConfig(working, record); load.box) boxes(*load.box);
  // Must come after the load, which may have stored the file's own FilePath.
  record->FilePath = record_filter_dir(workspace_dir).string();
}

}  // namespace settings
