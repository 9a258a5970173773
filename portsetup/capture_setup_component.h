#pragma once
// The capture setup component without widgets: it makes each port's capture setup frame and
// turns a frame into the port's two capture records and back.
//
// For the port windows: the opener makes one component per capture setup window (giving it
// the station list loaders), calls Initial once with the port index, and SyncParameter every
// time the window is shown. Apply calls GetParameter: it returns 1 with both records
// rewritten, or throws controls::EConvertError naming the text that did not convert, with both
// records as they were. A record whose Port is not 1 or 2, or names a port without a frame,
// makes either operation return 0 and change nothing. SyncParameter reports a direction
// picture it cannot read in a message box naming the file; the frame then holds no picture
// bytes and the view shows none.

#include "core/capture_screen_record.h"
#include "device/KorvexAPI.h"
#include "portsetup/capture_setup_frame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace controls {
class TVMRavik_AddressBook;
}

namespace portsetup {

// Shared by the components of both ports.
// Port A's frame (index 0) and port B's (index 1), or none.
extern std::array<CaptureSetupFrame*, 2> CaptureSetupFrames;
// The program folder; the direction pictures lie in its Image/Direction.
extern std::string CaptureSetupAppFolder;
extern std::string CaptureSetupWorkspaceFolder;
// Whose selected cell a drop from the address book puts into a wizard grid.
extern controls::TVMRavik_AddressBook* CaptureSetupAddressBook;

class CaptureSetupComponent {
 public:
  // The loaders fill the station list of every frame the component makes.
  explicit CaptureSetupComponent(StationListLoaders loaders = {});
  ~CaptureSetupComponent();
  CaptureSetupComponent(const CaptureSetupComponent&) = delete;
  CaptureSetupComponent& operator=(const CaptureSetupComponent&) = delete;

  // Makes the frame of port index 0 (A) or 1 (B), owned by this component, and keeps the
  // folders and the address book for both ports. Another index changes nothing (nullptr).
  CaptureSetupFrame* Initial(uint8_t portIndex, const std::string& appFolder,
                             const std::string& workspaceFolder,
                             controls::TVMRavik_AddressBook* addressBook);
  // The frame of device.Port shows the screen record.
  int SyncParameter(Ravik_StartRxCapture_T device, Ravik_StartRxCapture_GUI_T screen);
  // The frame of device->Port read into both records; neither mode nor the device record's
  // Port is written, nor the Port, bounds and CaptureCtrl of the screen record's
  // UserDefinedFilters.
  int GetParameter(Ravik_StartRxCapture_T* device, Ravik_StartRxCapture_GUI_T* screen);

 private:
  StationListLoaders loaders_;
  std::array<std::unique_ptr<CaptureSetupFrame>, 2> frames_;
};

// The frame of a record's Port (1 or 2), or nullptr.
CaptureSetupFrame* FrameOfPort(uint32_t port);

}  // namespace portsetup
