#pragma once
// The threshold grid with its Reset buttons and sampling-interval edit, and the component that
// carries it. The grid's texts reach threshold.trs and the meters only through Apply of the
// threshold window.

#include "counters/threshold_file.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <stdexcept>

class QLabel;
class QLineEdit;
class QPushButton;
namespace controls {
class TVMGrid;
}

namespace counters {

// A threshold file that is missing, short or cannot be written, in the class library's words.
class ThresholdFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The application's standard error box for an error no handler caught.
void ShowThresholdError(const std::exception& error);

class TfrmThresholdConfig : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmThresholdConfig(QWidget* parent = nullptr);

  controls::TVMGrid* sgThresholdSet;
  QPushButton* btnReset;
  QPushButton* btnResetAll;
  QLabel* Label1;
  QLineEdit* edtSampling;

  // False for a text of fewer than 3 characters, which keeps the folder.
  bool SetSourcePath(const QString& workspace_folder);
  // Throw ThresholdFileError for a missing, short or not regular file; rows read before a
  // missing line keep their new text. A line that is no integer is taken into its cell as it
  // stands and reported; false then.
  bool LoadThresholdConfig();
  bool SaveThresholdConfig();
  // Converts every cell first: a cell that is no integer throws controls::EConvertError, becomes
  // the current cell and leaves `out` as it was.
  bool GetThresholdValue(T_COUNTERTHRESHOLD_Ravik* out);
  void SetSampleingInterval(const int32_t* interval);
  bool GetSampleingInterval(int32_t* interval);

  // The threshold files in the current threshold folder.
  std::filesystem::path ThresholdFile() const { return FileInFolder("threshold.trs"); }
  std::filesystem::path DefaultFile() const { return FileInFolder("default.trs"); }

  void btnResetClick(QObject* sender);

 private:
  // Columns as wide as their texts, the grid as wide as its columns.
  void FitGridToItsTexts();
  std::filesystem::path FileInFolder(const char* name) const;
  // The file's lines; ThresholdFileError when it cannot be read.
  std::vector<std::string> ReadLines(const std::filesystem::path& file) const;
  // Rows first..last (1-based) from lines first-1..last-1 of `file`; a missing line throws the
  // list-index error after the rows before it were filled; a line that is no integer is shown
  // in its cell and reported.
  void FillRows(const std::filesystem::path& file, const std::vector<std::string>& lines, int first,
                int last);

  // Empty until SetSourcePath: the files are then looked up in the current folder.
  std::filesystem::path workspace_;
  int row_count_ = kThresholdCount;
};

// The component around the frame; every operation goes to the frame unchanged.
class TVMRavik_ThresholdConfig : public QWidget {
  Q_OBJECT

 public:
  explicit TVMRavik_ThresholdConfig(QWidget* parent = nullptr);

  TfrmThresholdConfig* frmThresholdConfig;

  bool SetSourcePath(const QString& folder) { return frmThresholdConfig->SetSourcePath(folder); }
  bool LoadThresholdConfig() { return frmThresholdConfig->LoadThresholdConfig(); }
  bool SaveThresholdConfig() { return frmThresholdConfig->SaveThresholdConfig(); }
  bool GetThresholdValue(T_COUNTERTHRESHOLD_Ravik* out) {
    return frmThresholdConfig->GetThresholdValue(out);
  }
  void SetSampleingInterval(const int32_t* interval) {
    frmThresholdConfig->SetSampleingInterval(interval);
  }
  bool GetSampleingInterval(int32_t* interval) {
    return frmThresholdConfig->GetSampleingInterval(interval);
  }
};

}  // namespace counters
