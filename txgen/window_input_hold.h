#pragma once
// While it lives, the user's input to one window (mouse, keys, wheel, drops, context menus) is
// dropped, while the window keeps painting and its timers and posted work keep running. A
// window that must take no input during a device sequence holds it instead of disabling
// itself: disabling repaints every child twice, greyed and back.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace txgen {

class WindowInputHold : public QObject {
 public:
  explicit WindowInputHold(QWidget* window);
  ~WindowInputHold() override;
  WindowInputHold(const WindowInputHold&) = delete;
  WindowInputHold& operator=(const WindowInputHold&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace txgen
