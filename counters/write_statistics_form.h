#pragma once
// The options of the statistics writer: the file and the interval in minutes. OK starts the
// counter window's writer; the window only hides when closed and keeps its values.

#include "controls/file_chooser.h"

#include <QWidget>

#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace counters {

class TfrmCounterPanel;

class TfrmWriteStatisticsToFile : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmWriteStatisticsToFile(TfrmCounterPanel* panel);

  QLineEdit* edtFileName;
  QToolButton* btnBrowse;
  QLineEdit* edtFrequency;
  // The arrows beside the frequency: they step within 0..360; typed values may go to 3600.
  QSpinBox* upFrequency;
  QComboBox* cbFileFormat;
  QPushButton *btnOkay, *BitBtn1;
  QLabel* lblWriting;

  controls::FileChooser chooseFile = controls::ChooseFileWithDialog;

  std::filesystem::path FileName() const;

  void btnOkayClick();
  void edtFrequencyExit();
  void btnBrowseClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TfrmCounterPanel* panel_;
};

}  // namespace counters
