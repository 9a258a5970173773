#pragma once
// The FPGA download window: the user picks an image, the device library sends it while the bar
// runs for about five minutes, the outcome is reported and the program ends. Only the access
// lock opens it.

#include "controls/file_chooser.h"

#include <QWidget>

#include <filesystem>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TFrmFPGADownlad : public QWidget {
  Q_OBJECT

 public:
  // image_folder: where the file dialog starts.
  explicit TFrmFPGADownlad(std::filesystem::path image_folder, QWidget* parent = nullptr);

  QLineEdit* edtFPGAFile = nullptr;
  QPushButton* btnBrowser = nullptr;
  QPushButton* btnDownload = nullptr;
  QLabel* lblpercent = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTimer* TimerProgress = nullptr;

  void SetFileChooser(controls::FileChooser chooser) { choose_file_ = std::move(chooser); }

  void btnBrowserClick();
  // Once a download has started it does not return: the program ends.
  void btnDownloadClick();
  void TimerProgressTimer();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void runDownload(const std::string& file);

  std::filesystem::path image_folder_;
  controls::FileChooser choose_file_ = controls::ChooseFileWithDialog;
  // The dialog's current file: what it shows again after a cancel.
  std::filesystem::path chosen_file_;
};
