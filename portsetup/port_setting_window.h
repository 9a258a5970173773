#pragma once
// What the port setting windows share: the port they were opened for, Apply and Cancel, and a
// close that frees the window. Apply runs as a device sequence; a close asked for while it runs
// waits until Apply has returned, so the window is never freed under its own handler.

#include <QWidget>

class QPushButton;

namespace portsetup {

class PortSettingWindow : public QWidget {
  Q_OBJECT

 public:
  // port: 1 or 2, fixed for the window's life; the caption only shows it.
  PortSettingWindow(const QString& object_name, int port, QWidget* parent);

  QPushButton* btnApply = nullptr;
  QPushButton* btnCancel = nullptr;

  int port() const { return port_; }
  // Applies the window's setting to its port and closes the window; a conversion error or a
  // file that cannot be written keeps it open with nothing changed.
  void btnApplyClick();
  void btnCancelClick();

 protected:
  // The window's own Apply; false keeps the window open.
  virtual bool apply(int port) = 0;
  void placeButtons(int left, int top);
  void closeEvent(QCloseEvent* event) override;

 private:
  int port_;
  bool applying_ = false;
  bool close_pending_ = false;
};

}  // namespace portsetup
