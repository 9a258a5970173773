#pragma once
// The export dialog: a name for the capture file (typed or browsed), Save and Cancel. Save
// writes the library's frame table (filled by ExportToSnifferENC).

#include "platform/export.h"

#include <QDialog>
#include <QString>

class QFileDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;

class KORVEX_EXPORT TfrmEnc : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmEnc(QWidget* parent = nullptr);
  ~TfrmEnc() override;

  QString BrowseFolder;  // where the browse dialog starts

  QGroupBox* GroupBox2;
  QLineEdit* edtExport;
  QPushButton* Button3;  // browse
  QPushButton* Button2;  // Save
  QPushButton* Button1;  // Cancel
  QFileDialog* SaveDialog1;

 public slots:
  void Button3Click();
  void Button2Click();
  void Button1Click();
};

// The dialog while it exists.
KORVEX_EXPORT extern TfrmEnc* frmEnc;
