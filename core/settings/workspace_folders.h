#pragma once
// The two whole-workspace operations: saving the current workspace under a new name, and putting
// the factory configuration files back into the current workspace.

#include "platform/message_box.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

struct SavedWorkspace {
  enum class Outcome {
    Saved,      // the new workspace is in place and the pointer file names it
    Unchanged,  // the chosen name is the current one: nothing done, nothing shown
    Refused,    // the name or place is not one a workspace may take; nothing changed
    Failed,     // the copy could not be made; nothing changed
  };
  Outcome outcome = Outcome::Unchanged;
  std::string name;           // when Saved: the new WorkSpaceName
  std::filesystem::path dir;  // when Saved: the new WorkSpaceDir
  // Refused: the note that says why; Failed: the error box. The main window shows it.
  std::optional<platform::BoxMessage> message;
};

// Save WorkSpace As with the file the save dialog gave. The workspace name is the file name up to
// its first ".cfg"; it must be a plain name, the file must lie directly in AppDir/WorkSpace, and
// the folder of that name must not be, hold or lie inside the current workspace. The current
// workspace's Config and Record are copied into a folder beside the target first; only then does
// the copy replace an older folder of that name, so a failed copy loses nothing. The workspace
// file is written when missing and the pointer file is rewritten. The caller takes the new name
// and folder and captions the main window with the chosen file.
SavedWorkspace SaveWorkspaceAs(const std::filesystem::path& app_dir, std::string_view current_name,
                               const std::filesystem::path& current_dir,
                               const std::filesystem::path& chosen_file);

// The files of the factory set (AppDir/WorkSpace/default/Config) that Load Default WorkSpace puts
// over those of the workspace's Config, in their order; the capture option file is not one.
inline constexpr std::string_view kFactoryFiles[] = {"AddressBook\\default_address.csv",
                                                     "CounterSet\\counterrow.cwr",
                                                     "CounterSet\\counterset.cfg",
                                                     "Filter\\InitP1.flt",
                                                     "Filter\\InitP2.flt",
                                                     "Filter\\DefaultP1.flt",
                                                     "Filter\\DefaultP2.flt",
                                                     "Matrix\\Matrix_Default.mtx",
                                                     "Matrix\\Matrix_PortA.mtx",
                                                     "Matrix\\Matrix_PortB.mtx",
                                                     "MediaType\\MediaP1.cfg",
                                                     "MediaType\\MediaP2.cfg",
                                                     "Monitor\\default.trs",
                                                     "Monitor\\threshold.trs",
                                                     "System\\manuf.txt"};

// Copies them, replacing existing files; folders are not created and a failed copy is not
// reported. True when every file was copied.
bool CopyDefaultWorkspaceFiles(const std::filesystem::path& app_dir,
                               const std::filesystem::path& workspace_dir);

}  // namespace settings
