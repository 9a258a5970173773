/*
 * Asks only when something is found at the path; any answer other than OK counts as a refusal.
 */
#include "controls/confirm_overwrite.h"

#include "platform/message_box.h"
#include "platform/ui_text.h"

namespace controls {

bool ConfirmOverwrite(const std::filesystem::path& file) {
  // With ec passed, a failed lookup comes back as a status instead of an exception.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
  return platform::message_box(
             platform::fill_text(KorvexText::tr("File %1 already exists\nOk to overwrite ?"),
                                 {file.string()}),
             KorvexText::tr("Confirm"), platform::Buttons::OkCancel,
             platform::Icon::Question) == platform::Answer::Ok;
}

}  // namespace controls
