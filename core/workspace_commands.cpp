#include "core/workspace_commands.h"

#include "core/capture_chunk_writer.h"
#include "core/mode_switch.h"
#include "core/port_commands.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/settings/workspace_folders.h"
#include "core/station_tallies.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

WorkSpaceSaveOutcome SaveWorkSpaceAs(const std::filesystem::path& chosen_file) {
  // The copy of the workspace's records takes what the program still holds in memory.
  FlushStationTallies();
  WaitForChunkFiles(1);
  WaitForChunkFiles(2);
  const settings::SavedWorkspace saved =
      settings::SaveWorkspaceAs(AppDir.get(), WorkSpaceName.get(), WorkSpaceDir.get(), chosen_file);
  if (saved.outcome != settings::SavedWorkspace::Outcome::Saved)
    return {std::nullopt, saved.message};
  WorkSpaceName.set(saved.name);
  WorkSpaceDir.set(saved.dir.string());
  return {"Korvex Window - " + chosen_file.string(), std::nullopt};
}

bool LoadDefaultWorkSpace(SequenceView& view) {
  // Inside another sequence's wait its TAP switch could not run: the command is ignored whole,
  // as a mode click is.
  if (SequenceGuard::busy()) return false;
  const char* question = KorvexText::tr(kLoadDefaultQuestion);
  if (platform::message_box(question, KorvexText::tr("message"), platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes)
    return false;
  settings::CopyDefaultWorkspaceFiles(AppDir.get(), WorkSpaceDir.get());
  SetAutoNegotiateAll(1);
  SetAutoNegotiateAll(2);
  FilterResetPending[0] = 1;
  FilterResetPending[1] = 1;
  SwitchToTapMode(view);
  return true;
}
