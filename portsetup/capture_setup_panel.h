#pragma once
// The capture setup component on screen: a panel holding each port's capture setup frame
// widget over the component that keeps the frames' state and reads and writes the records.
//
// To host it: make the panel a child of the capture setup window, call Initial once with the
// port index (0 port A, 1 port B), SyncParameter every time the window is shown, and
// GetParameter on Apply (1, or 0 / controls::EConvertError as CaptureSetupComponent says).
// The frame widget sits at 0,0 and is TFrmRavik_CaptureSetup::DesignWidth x DesignHeight.

#include "portsetup/capture_setup_component.h"

#include <QWidget>

#include <array>

namespace portsetup {

class TFrmRavik_CaptureSetup;

class TVMLavik_CaptureSetup : public QWidget {
  Q_OBJECT

 public:
  explicit TVMLavik_CaptureSetup(QWidget* parent = nullptr);
  ~TVMLavik_CaptureSetup() override;

  // The port's frame and its widget; the station lists read the workspace's tally files.
  TFrmRavik_CaptureSetup* Initial(uint8_t portIndex, const std::string& appFolder,
                                  const std::string& workspaceFolder,
                                  controls::TVMRavik_AddressBook* addressBook);
  int SyncParameter(Ravik_StartRxCapture_T device, Ravik_StartRxCapture_GUI_T screen);
  int GetParameter(Ravik_StartRxCapture_T* device, Ravik_StartRxCapture_GUI_T* screen);

  // Port index 0 or 1, or nullptr.
  TFrmRavik_CaptureSetup* FrameWidget(int portIndex) const;
  CaptureSetupComponent& Component() { return component_; }

 private:
  CaptureSetupComponent component_;
  std::array<TFrmRavik_CaptureSetup*, 2> widgets_{};
};

}  // namespace portsetup
