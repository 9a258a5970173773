#pragma once
// The about box: the software's name, version and date and, while the tester is connected, the
// version of its FPGA. The key "v" shows or hides the full FPGA version.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* lblDate = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lblDebug = nullptr;    // the short FPGA version
  QLabel* lblFPGAVer = nullptr;  // the full FPGA version, hidden until "v"
  QPushButton* OKButton = nullptr;

  // Renews the texts; runs every time the box is shown.
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the key was the toggle of the full FPGA version.
  bool FormKeyPress(const QKeyEvent& key);
};
