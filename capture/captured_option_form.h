#pragma once
// "Set Captured Option": which analyzer the capture windows made from now on offer.

#include <QWidget>

#include <filesystem>
#include <functional>

class QPushButton;
class QRadioButton;

namespace capture {

class TFrmCapturedOption : public QWidget {
  Q_OBJECT

 public:
  // optionFile: the workspace's capture option file, written by Apply.
  explicit TFrmCapturedOption(std::filesystem::path optionFile, QWidget* parent = nullptr);

  QRadioButton *rbEthereal, *rbWireShark;
  QPushButton *btnApply, *btnCancel;
  // The main window clears its pointer here.
  std::function<void()> formClosed;

  void btnApplyClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::filesystem::path option_file_;
};

}  // namespace capture
