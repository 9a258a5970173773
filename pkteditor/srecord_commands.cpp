/*
 * Carries out the editor's open and save commands: a dialog passed in supplies the file name, the
 * S-record functions move the bytes, and failures are shown in message boxes. Opening hands the
 * data back and leaves the model alone, so putting it in the editor is up to the caller. Saving
 * takes its bytes from the hex view but its length from the model, and the model remembers the
 * chosen name so that a later save can skip the dialog.
 */
#include "pkteditor/srecord_commands.h"

#include "platform/damage_report.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <span>
#include <string>
#include <system_error>

namespace pkteditor {
namespace {

using Mode = controls::FileDialogRequest::Mode;

// Shorter names cannot have come from the dialog: they are not written to.
constexpr std::size_t kShortestName = 4;

// The save dialog's name with ".s" after it; none when cancelled or when the user keeps an
// existing file.
std::optional<std::string> ChooseSaveName(const SrecordDialog& dialog) {
  const std::optional<std::filesystem::path> chosen = dialog(Mode::Save);
  if (!chosen || chosen->empty()) return std::nullopt;
  // The name written differs from the one the dialog returned, so the question about replacing a
  // file has to be asked here, for the lengthened name.
  std::string name = chosen->string() + ".s";
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing. That fits SaveSrecordFile, which replaces the link. The error code keeps a failed
  // lookup from throwing.
  if (std::filesystem::exists(std::filesystem::symlink_status(name, error)) &&
      platform::message_box(
          platform::fill_text(KorvexText::tr("%1 already exists.\nDo you want to replace it?"),
                              {name}),
          KorvexText::tr("Confirm Save As"), platform::Buttons::YesNo,
          platform::Icon::Warning) != platform::Answer::Yes)
    return std::nullopt;
  return name;
}

void WriteShownFrame(const std::string& name, const EditorModel& model,
                     const controls::HexMemoModel& shown) {
  // A view without data gives an empty span. The two lengths may differ: with 40 bytes shown and a
  // save length of 60, the last 20 are written as FF; with a shorter save length the rest of the
  // view is left out.
  const std::span<const uint8_t> bytes(shown.Data(), shown.Data() ? shown.DataSize() : 0);
  if (!SaveSrecordFile(name, bytes, SrecordSaveLength(model, shown)))
    platform::message_box(platform::fill_text(KorvexText::tr("Cannot create file %1."), {name}),
                          KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
}

// The switch has no default, so a compiler can warn when a new Kind lacks its text.
const char* FaultText(SrecordFault::Kind kind) {
  switch (kind) {
    case SrecordFault::Kind::NotARecord: return KorvexText::tr("The line is no S-record.");
    case SrecordFault::Kind::Digits:
      return KorvexText::tr(
          "The record holds a character that is no hex digit, or an odd number of digits.");
    case SrecordFault::Kind::Count:
      return KorvexText::tr("The record's count does not match its length.");
    case SrecordFault::Kind::Checksum: return KorvexText::tr("The record fails its checksum.");
    case SrecordFault::Kind::Address:
      return KorvexText::tr("The record's address is not where the data before it ends.");
  }
  return "";
}

// A file that is no frame of ours says so, naming its first bad line; the frame shown stays.
bool ReportForeignFile(const std::filesystem::path& file, const SrecordData& read) {
  // A fault rejects the whole file, even if sound records came before it. A file with only header
  // and end records has no fault, which is why data_records is tested as well.
  if (!read.fault && read.data_records) return false;
  platform::FileDamage damage;
  damage.file = file.string();
  if (read.fault) {
    damage.first_line = FaultText(read.fault->kind);
    damage.place =
        platform::fill_text(KorvexText::tr("line %1"), {std::to_string(read.fault->line)});
    damage.value = read.fault->text;
    damage.has_value = true;
  } else {
    damage.first_line = KorvexText::tr("The file holds no S3 data record.");
  }
  damage.action = KorvexText::tr("Nothing was loaded; the frame in the editor was kept.");
  platform::message_box(platform::damage_text(damage), KorvexText::tr("Error"),
                        platform::Buttons::Ok, platform::Icon::Error);
  return true;
}

}  // namespace

// An empty result means there is nothing to load: the dialog was cancelled, or the user has
// already been told why. A file that is too long is not a failure; its first bytes are returned
// after the warning.
std::optional<SrecordData> OpenSrecordFile(const SrecordDialog& dialog) {
  const std::optional<std::filesystem::path> file = dialog(Mode::Open);
  if (!file || file->empty()) return std::nullopt;
  std::optional<SrecordData> read = LoadSrecordFile(*file);
  if (!read) {
    platform::message_box(
        platform::fill_text(KorvexText::tr("Cannot open file %1."), {file->string()}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
    return std::nullopt;
  }
  if (ReportForeignFile(*file, *read)) return std::nullopt;
  if (read->more)
    platform::message_box(
        KorvexText::tr("The file holds more than 2032 bytes; only the first 2032 were loaded."),
        KorvexText::tr("Warning"), platform::Buttons::Ok, platform::Icon::Warning);
  return read;
}

// Uses the current slot's length, held between 0 and kEditorFrameBytes so that a negative value
// cannot turn into a huge size. Without a valid slot, the size of the view counts.
std::size_t SrecordSaveLength(const EditorModel& model, const controls::HexMemoModel& shown) {
  if (model.Slot < 0 || model.Slot >= kFieldSlots) return shown.DataSize();
  return static_cast<std::size_t>(
      std::clamp<int32_t>(model.SlotLength[model.Slot], 0, kEditorFrameBytes));
}

void SaveSrecordAs(EditorModel& model, const controls::HexMemoModel& shown,
                   const SrecordDialog& dialog) {
  const std::optional<std::string> name = ChooseSaveName(dialog);
  if (!name) return;
  // Stored before the write, so the name stays in the model even when the file cannot be created.
  model.SRecordFileName() = *name;
  WriteShownFrame(*name, model, shown);
}

// Asks for a name only while the model has none. With a stored name the file is replaced without a
// question.
void SaveSrecord(EditorModel& model, const controls::HexMemoModel& shown,
                 const SrecordDialog& dialog) {
  if (model.SRecordFileName().empty()) {
    const std::optional<std::string> name = ChooseSaveName(dialog);
    if (!name) return;
    model.SRecordFileName() = *name;
  }
  // A name of exactly four characters is refused too, so the shortest one written has five.
  if (model.SRecordFileName().size() <= kShortestName) return;
  WriteShownFrame(model.SRecordFileName(), model, shown);
}

}  // namespace pkteditor
