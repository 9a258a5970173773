#pragma once
// The access lock in front of the FPGA download: one OK checks the typed code against the
// access file (on a thread of its own, the window staying alive), wipes the typed code, opens
// the download window on a match, and closes the lock either way.

#include <QWidget>

#include <filesystem>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrm_Password : public QWidget {
  Q_OBJECT

 public:
  explicit TFrm_Password(std::filesystem::path access_file, QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* edtpassword = nullptr;
  QPushButton* btnOk = nullptr;

  // Called for an accepted code, before the lock closes.
  std::function<void()> onAccepted;

  void FormShow();
  void edtpasswordKeyPress();
  void btnOkClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::filesystem::path access_file_;
  bool checking_ = false;
};
