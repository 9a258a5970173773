#pragma once
// The pattern every port setting component follows: a panel that owns one frame per port in
// PortFrames (index port - 1), made by Initial for the host window's own port. SyncParameter and
// GetParameter pick the frame by the record's port; a port without a frame is left alone.

#include "controls/design_font.h"

#include <QWidget>

#include <array>
#include <cstdint>

namespace portsetup {

template <typename Frame>
class SettingComponent : public QWidget {
 public:
  explicit SettingComponent(QWidget* parent = nullptr) : QWidget(parent) {
    controls::UseDesignFont(this);
  }

  std::array<Frame*, 2> PortFrames{};

  // The frame of port index 0 or 1, owned by and placed at 0,0 in `owner`.
  void InitialFrame(uint8_t port_index, QWidget* owner) {
    if (port_index > 1 || PortFrames[port_index]) return;
    auto* frame = new Frame(owner);
    frame->move(0, 0);
    frame->show();
    owner->resize(frame->size());
    PortFrames[port_index] = frame;
  }

  // The frame of port 1 or 2; nullptr for any other port or one without a frame.
  Frame* FrameOfPort(unsigned port) const {
    return port == 1 || port == 2 ? PortFrames[port - 1] : nullptr;
  }
};

}  // namespace portsetup
