#pragma once
// The main window's two workspace commands: Save WorkSpace As and Load Default WorkSpace.

#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <filesystem>
#include <optional>
#include <string>

class SequenceView;

struct WorkSpaceSaveOutcome {
  std::optional<std::string> caption;           // saved: the main window's new caption
  std::optional<platform::BoxMessage> message;  // refused or failed: the box the window shows
};

// Save WorkSpace As with the file the save dialog gave. When the workspace was saved, the
// program works in the new one from now on; otherwise nothing changed.
WorkSpaceSaveOutcome SaveWorkSpaceAs(const std::filesystem::path& chosen_file);

// The question Load Default WorkSpace asks first.
inline constexpr char kLoadDefaultQuestion[] = KORVEX_TEXT_NOOP(
    "KorvexText", "After loading default configuration, Korvex Window will change to TAP mode.\n"
                  "Do you want to continue?");

// Load Default WorkSpace: asks; on Yes puts the factory configuration files over the
// workspace's, sets both media records to auto-negotiate all abilities, marks both capture
// filters for reset and switches to TAP mode. False when the user said No, or when another
// sequence is running (nothing is asked then).
bool LoadDefaultWorkSpace(SequenceView& view);
