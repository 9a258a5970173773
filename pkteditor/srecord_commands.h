#pragma once
// The editor's S-record file commands: open a file into bytes, save the frame the hex view
// shows, each through the editor's file dialog. The frame's tool bar and the packet editor
// control both run them, so the files, the names and the messages are the same from either.
#include "controls/file_chooser.h"
#include "controls/hex_memo_model.h"
#include "pkteditor/editor_model.h"
#include "pkteditor/srecord.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace pkteditor {

// The editor's open or save dialog: the chosen file, none when cancelled or left empty.
using SrecordDialog =
    std::function<std::optional<std::filesystem::path>(controls::FileDialogRequest::Mode)>;

// Asks for a file and reads its data. None when the dialog is cancelled, the file cannot be
// read, holds no S3 record or has a line that is no sound record (reported with the file and
// its first bad line; the editor stays as it was); more data than the editor holds is cut, and
// said.
std::optional<SrecordData> OpenSrecordFile(const SrecordDialog& dialog);

// The length a frame is written with: the slot's stored length, in the Custom layout what the
// hex view shows.
std::size_t SrecordSaveLength(const EditorModel& model, const controls::HexMemoModel& shown);

// Asks for a name, which gets ".s" appended whatever it ends in, and writes the frame there
// (after asking before it replaces a file); the name becomes SRecordFileName.
void SaveSrecordAs(EditorModel& model, const controls::HexMemoModel& shown,
                   const SrecordDialog& dialog);
// Writes the frame to SRecordFileName, asking for a name as SaveSrecordAs does while none is known.
void SaveSrecord(EditorModel& model, const controls::HexMemoModel& shown,
                 const SrecordDialog& dialog);

}  // namespace pkteditor
