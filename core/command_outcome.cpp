/*
 * Turns a command's result into one of three outcomes and shows a warning box for the two that are
 * not Taken.
 */
#include "core/command_outcome.h"

#include "platform/message_box.h"
#include "platform/ui_text.h"

CommandOutcome OutcomeOf(RavikResult result) {
  // Just the low 16 bits decide: 0x00010001 passes, while 0 is Refused without asking the library.
  if ((result & 0xFFFF) != 1) return CommandOutcome::Refused;
  return Ravik_SYS_LastCommandAnswered() ? CommandOutcome::Taken : CommandOutcome::Unanswered;
}

bool ReportOutcome(CommandOutcome outcome, const std::string& refused,
                   const std::string& unanswered) {
  if (outcome == CommandOutcome::Taken) return true;
  platform::message_box(outcome == CommandOutcome::Refused ? refused : unanswered,
                        KorvexText::tr("Warning"), platform::Buttons::Ok, platform::Icon::Warning);
  return false;
}
