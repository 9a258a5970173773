/*
 * Turns values read from a setting window into stored state and tester commands. Each Apply
 * function changes the port's entry in the shared PortSettings and then sends from that entry, so
 * the commit has to come before the send. Media type and capture setup write their file ahead of
 * both. Library results pass through one reporting helper, whose answer becomes the return value
 * that decides whether the window closes.
 */
#include "portsetup/port_apply.h"

#include "core/command_outcome.h"
#include "core/program_state.h"
#include "core/settings/capture_filter_file.h"
#include "core/settings/media_type_file.h"
#include "core/settings/program_paths.h"
#include "core/waits.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <filesystem>

namespace portsetup {
namespace {

constexpr uint32_t kTapMediaGapMs = 2000;

std::filesystem::path MediaTypeFile(int port) {
  return settings::media_type_file(WorkSpaceDir.get(), port);
}

// Hands `ok` back unchanged, so a caller can save, report and bail out in one condition.
bool Written(bool ok, const std::filesystem::path& file) {
  if (!ok)
    platform::message_box(
        platform::fill_text(KorvexText::tr("File %1 could not be written!"), {file.string()}),
        KorvexText::tr("warning"));
  return ok;
}

// Ports count from 1 and the array from 0: port 2 is PortSettings[1]. There is no range check, so
// the port must be 1 or 2. The result is a reference, and writes through it change the shared
// record.
T_OPRavik_Template& SettingsOf(int port) { return PortSettings[port - 1]; }

// The outcome of a setting command of the port that has just returned `result`; a command the
// tester did not take is reported by the setting's name. True when it was taken.
bool Taken(RavikResult result, const std::string& setting, int port) {
  const CommandOutcome outcome = OutcomeOf(result);
  const std::string letter = port == 1 ? "A" : "B";
  return ReportOutcome(
      outcome,
      platform::fill_text(KorvexText::tr("The %1 of port %2 could not be sent to the tester."),
                          {setting, letter}),
      platform::fill_text(
          KorvexText::tr("The tester did not answer the %1 of port %2: it may not have taken "
                         "effect. The setting is kept; Apply sends it again."),
          {setting, letter}));
}

// Outside PG mode the library sends none of the PG-only settings and says so by its result:
// the record is kept for later and there is nothing to report.
bool PgSettingTaken(RavikResult result, const std::string& setting, int port) {
  // Outside PG mode the left side is already true, so Taken is not called and no box appears.
  return CurrentMode != ModePg || Taken(result, setting, port);
}

// Sends what PortSettings holds, so the new record must be committed before this is called.
bool SendMediaType(int port) {
  return Taken(Ravik_LC_SetMediaType(SettingsOf(port).MediaType), KorvexText::tr("media type"),
               port);
}

}  // namespace

bool ApplyMediaType(int port, uint8_t media_code, uint8_t ability) {
  const bool tap = CurrentMode == ModeTap;
  // In TAP mode the window is port A's and edits both ports.
  const int first = tap ? 1 : port;
  const int last = tap ? 2 : port;
  // Working copies of both stored records: fields other than the three set below keep their stored
  // values. For port 2 outside TAP mode first and last are both 2, and only records[1] is changed,
  // saved and committed.
  Ravik_SetMediaType_T records[2] = {PortSettings[0].MediaType, PortSettings[1].MediaType};
  for (int p = first; p <= last; ++p) {
    Ravik_SetMediaType_T& r = records[p - 1];
    r.Port = static_cast<uint8_t>(p);
    r.MediaType = media_code;
    r.Ability = ability;
    // Leaving here skips the commit loop below, so neither stored record changes even when it is
    // the second file that fails.
    if (!Written(settings::SaveMediaTypeConfig(MediaTypeFile(p), r), MediaTypeFile(p)))
      return false;
  }
  for (int p = first; p <= last; ++p) SettingsOf(p).MediaType = records[p - 1];
  bool taken = SendMediaType(first);
  if (tap) {
    WaitMilliseconds(kTapMediaGapMs);
    // The send stands left of && so that port B gets its command even when port A's failed. With A
    // refused and B taken the result is still false.
    taken = SendMediaType(last) && taken;
  }
  return taken;
}

bool ApplyXTrailers(int port, const Ravik_SetTxXTrailer_T& tx, const Ravik_SetRxXTrailer_T& rx) {
  T_OPRavik_Template& s = SettingsOf(port);
  s.TxXTrailer = tx;
  s.RxXTrailer = rx;
  // Each result is kept in its own variable; joining the two calls directly with && would skip the
  // receive trailer after a refused transmit one.
  const bool tx_taken = PgSettingTaken(Ravik_LC_SetTxXTrailer(s.TxXTrailer),
                                       KorvexText::tr("transmit X-trailer"), port);
  const bool rx_taken = PgSettingTaken(Ravik_LC_SetRxXTrailer(s.RxXTrailer),
                                       KorvexText::tr("receive X-trailer"), port);
  return tx_taken && rx_taken;
}

// Only Port and Enable are replaced; the rest of the stored flow control record is sent as it was.
bool ApplyFlowControl(int port, uint16_t enable) {
  T_OPRavik_Template& s = SettingsOf(port);
  s.FlowControl.Port = static_cast<uint8_t>(port);
  s.FlowControl.Enable = enable;
  return PgSettingTaken(Ravik_LC_SetFlowControl(s.FlowControl), KorvexText::tr("flow control"),
                        port);
}

bool ApplyRxBert(int port, bool enabled) {
  T_OPRavik_Template& s = SettingsOf(port);
  s.RxBERT.Port = static_cast<uint32_t>(port);
  s.RxBERT.Enable = enabled ? 1 : 0;
  return PgSettingTaken(Ravik_LC_SetRxBERT(s.RxBERT.Port, s.RxBERT.Enable),
                        KorvexText::tr("receive BERT"), port);
}

void RefreshCaptureSetupRecords(int port, const platform::BoxSink& boxes) {
  T_OPRavik_Template& s = SettingsOf(port);
  // The flag is read but not cleared here, so each opening resets the record again until
  // ApplyCaptureSetup has saved a file.
  if (FilterResetPending[port - 1]) {
    settings::ResetRxCaptureConfig(WorkSpaceDir.get(), port, &s.RxCaptureGUI, boxes);
  } else if (auto load = settings::LoadRxCaptureConfig(
                 settings::capture_filter_file(WorkSpaceDir.get(), port,
                                               settings::FilterFile::Working),
                 &s.RxCaptureGUI);
             load.box) {
    boxes(*load.box);
  }
  // Set after the reset or load, which fill the same record and could otherwise leave another mode
  // in it.
  s.RxCaptureGUI.mode = CurrentMode;
  s.RxCapture.Port = static_cast<uint32_t>(port);
}

bool ApplyCaptureSetup(int port, const Ravik_StartRxCapture_T& record,
                       const Ravik_StartRxCapture_GUI_T& screen) {
  const auto file =
      settings::capture_filter_file(WorkSpaceDir.get(), port, settings::FilterFile::Working);
  if (!Written(settings::SaveRxCaptureConfig(file, screen), file)) return false;
  T_OPRavik_Template& s = SettingsOf(port);
  s.RxCapture = record;
  s.RxCaptureGUI = screen;
  // Cleared only once the file is written: from then on the working file holds the applied
  // settings, and the next opening must load it instead of resetting. A refused command below does
  // not bring the reset back.
  FilterResetPending[port - 1] = 0;
  return Taken(Ravik_LC_SetRxCaptureConfiguration(s.RxCapture),
               KorvexText::tr("capture configuration"), port);
}

}  // namespace portsetup
