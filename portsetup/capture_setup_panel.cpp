/*
 * Puts up to two ports' frame widgets over the component that holds their state. Initial has the
 * component set up a port's frame, then builds the widget that shows it. SyncParameter passes
 * records to the component and redraws the widget from the frame; GetParameter goes the other way.
 * A port without a widget skips only the screen step.
 */
#include "portsetup/capture_setup_panel.h"

#include "portsetup/capture_setup_frame_widget.h"
#include "portsetup/station_wizard.h"

namespace portsetup {

TVMLavik_CaptureSetup::TVMLavik_CaptureSetup(QWidget* parent)
    : QWidget(parent), component_(TallyFileStationLoaders()) {
  setObjectName(QStringLiteral("VMLavik_CaptureSetup1"));
}

TVMLavik_CaptureSetup::~TVMLavik_CaptureSetup() {
  // The widgets show the component's frames: they go first.
  for (TFrmRavik_CaptureSetup*& widget : widgets_) {
    delete widget;
    widget = nullptr;
  }
}

TFrmRavik_CaptureSetup* TVMLavik_CaptureSetup::Initial(
    uint8_t portIndex, const std::string& appFolder, const std::string& workspaceFolder,
    controls::TVMRavik_AddressBook* addressBook) {
  if (portIndex > 1) return nullptr;
  // The old widget refers to the port's frame, so it goes before the component sets that frame up
  // again.
  delete widgets_[portIndex];
  widgets_[portIndex] = nullptr;
  CaptureSetupFrame* frame = component_.Initial(portIndex, appFolder, workspaceFolder, addressBook);
  if (!frame) return nullptr;
  auto* widget = new TFrmRavik_CaptureSetup(*frame, this);
  widget->move(0, 0);
  widgets_[portIndex] = widget;
  // The panel only grows, so a second frame never shrinks it.
  if (width() < widget->width() || height() < widget->height()) resize(widget->size());
  return widget;
}

TFrmRavik_CaptureSetup* TVMLavik_CaptureSetup::FrameWidget(int portIndex) const {
  return portIndex == 0 || portIndex == 1 ? widgets_[static_cast<size_t>(portIndex)] : nullptr;
}

int TVMLavik_CaptureSetup::SyncParameter(Ravik_StartRxCapture_T device,
                                         Ravik_StartRxCapture_GUI_T screen) {
  const int done = component_.SyncParameter(device, std::move(screen));
  // Port counts from 1 and the widgets from 0; port 0 becomes -1, which FrameWidget answers with
  // nullptr.
  if (TFrmRavik_CaptureSetup* widget = FrameWidget(static_cast<int>(device.Port) - 1))
    widget->ShowModel(true);
  return done;
}

int TVMLavik_CaptureSetup::GetParameter(Ravik_StartRxCapture_T* device,
                                        Ravik_StartRxCapture_GUI_T* screen) {
  // Text still in an open cell editor is not in the model yet, so it is taken before the component
  // reads it.
  if (device)
    if (TFrmRavik_CaptureSetup* widget = FrameWidget(static_cast<int>(device->Port) - 1))
      widget->TakeOpenEdits();
  return component_.GetParameter(device, screen);
}

}  // namespace portsetup
