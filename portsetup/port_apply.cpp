#include "portsetup/port_apply.h"

#include "app/core/command_outcome.h"
#include "app/core/program_state.h"
#include "app/core/waits.h"
#include "app/settings/capture_filter_file.h"
#include "app/settings/media_type_file.h"
#include "app/settings/program_paths.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <filesystem>

namespace portsetup {
namespace {

constexpr uint32_t kTapMediaGapMs = 2000;

std::filesystem::path MediaTypeFile(int port) {
  return settings::media_type_file(WorkSpaceDir.get(), port);
}

bool Written(bool ok, const std::filesystem::path& file) {
  if (!ok)
    platform::message_box(
        platform::fill_text(KorvexText::tr("File %1 could not be written!"), {file.string()}),
        KorvexText::tr("warning"));
  return ok;
}

T_OPRavik_Template& SettingsOf(int port) { return PortSettings[port - 1]; }

// Sends the port's media type; a command the tester did not take is reported.
bool SendMediaType(int port) {
  const std::string letter = port == 1 ? "A" : "B";
  return ReportOutcome(
      OutcomeOf(Ravik_LC_SetMediaType(SettingsOf(port).MediaType)),
      platform::fill_text(KorvexText::tr("The media type of port %1 could not be sent to the tester."),
                          {letter}),
      platform::fill_text(
          KorvexText::tr("The tester did not answer the media type of port %1: it may not have taken "
                         "effect. The setting is kept; Apply sends it again."),
          {letter}));
}

}  // namespace

bool ApplyMediaType(int port, uint8_t media_code, uint8_t ability) {
  const bool tap = CurrentMode == ModeTap;
  // In TAP mode the window is port A's and edits both ports.
  const int first = tap ? 1 : port;
  const int last = tap ? 2 : port;
  Ravik_SetMediaType_T records[2] = {PortSettings[0].MediaType, PortSettings[1].MediaType};
  for (int p = first; p <= last; ++p) {
    Ravik_SetMediaType_T& r = records[p - 1];
    r.Port = static_cast<uint8_t>(p);
    r.MediaType = media_code;
    r.Ability = ability;
    if (!Written(settings::SaveMediaTypeConfig(MediaTypeFile(p), r), MediaTypeFile(p))) return false;
  }
  for (int p = first; p <= last; ++p) SettingsOf(p).MediaType = records[p - 1];
  bool taken = SendMediaType(first);
  if (tap) {
    WaitMilliseconds(kTapMediaGapMs);
    taken = SendMediaType(last) && taken;
  }
  return taken;
}

void ApplyXTrailers(int port, const Ravik_SetTxXTrailer_T& tx, const Ravik_SetRxXTrailer_T& rx) {
  T_OPRavik_Template& s = SettingsOf(port);
  s.TxXTrailer = tx;
  s.RxXTrailer = rx;
  Ravik_LC_SetTxXTrailer(s.TxXTrailer);
  Ravik_LC_SetRxXTrailer(s.RxXTrailer);
}

void ApplyFlowControl(int port, uint16_t enable) {
  T_OPRavik_Template& s = SettingsOf(port);
  s.FlowControl.Port = static_cast<uint8_t>(port);
  s.FlowControl.Enable = enable;
  Ravik_LC_SetFlowControl(s.FlowControl);
}

void ApplyRxBert(int port, bool enabled) {
  T_OPRavik_Template& s = SettingsOf(port);
  s.RxBERT.Port = static_cast<uint32_t>(port);
  s.RxBERT.Enable = enabled ? 1 : 0;
  Ravik_LC_SetRxBERT(s.RxBERT.Port, s.RxBERT.Enable);
}

void RefreshCaptureSetupRecords(int port) {
  T_OPRavik_Template& s = SettingsOf(port);
  if (FilterResetPending[port - 1])
    settings::ResetRxCaptureConfig(WorkSpaceDir.get(), port, &s.RxCaptureGUI);
  else
    settings::LoadRxCaptureConfig(
        settings::capture_filter_file(WorkSpaceDir.get(), port, settings::FilterFile::Working),
        &s.RxCaptureGUI);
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
  FilterResetPending[port - 1] = 0;
  Ravik_LC_SetRxCaptureConfiguration(s.RxCapture);
  return true;
}

}  // namespace portsetup
