#pragma once
// The capture filter file of a port (InitP<n>.flt, DefaultP<n>.flt): the capture screen record
// kept as text, one key per field, closed by "## END".

#include "core/capture_screen_record.h"
#include "core/settings/settings_file.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace settings {

// Reads the file into the record; fields whose keys the file lacks keep their values. A missing
// file shows "File <path> doesn't exist!" and leaves the record alone; a value that is no number
// hands back the conversion error's box for the caller to show and keeps what was read before it.
SettingsLoad LoadRxCaptureConfig(const std::filesystem::path& file,
                                 Ravik_StartRxCapture_GUI_T* record);
// Rewrites the file whole from the record; false when it cannot be written (no folder is made).
bool SaveRxCaptureConfig(const std::filesystem::path& file, Ravik_StartRxCapture_GUI_T record);

// The file's bytes for a record, and the reading of such bytes.
std::string rx_capture_config_text(const Ravik_StartRxCapture_GUI_T& record);
SettingsLoad read_rx_capture_config_text(std::string_view text, Ravik_StartRxCapture_GUI_T& record);

// What start-up and the capture setup opener do while a port's filter is to be reset: the
// initial file copied over the working file (a failed copy is not reported), the working file
// read, and the capture folder set to the workspace's Record/Filter whatever the file said.
// Callers that share the record's texts with another thread reset a copy and publish it. The
// boxes of a damaged initial file and then of the working file go to `boxes` as they are met.
void ResetRxCaptureConfig(const std::filesystem::path& workspace_dir, int port,
                          Ravik_StartRxCapture_GUI_T* record, const platform::BoxSink& boxes);

}  // namespace settings
