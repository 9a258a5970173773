#pragma once
// The language window: English or Japanese, stored in the language file for the next start.
// Its FirstStart and LangID hold the file's two values (0 when the window is made).

#include "core/settings/language_file.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TFormSetLanguage : public QWidget, public settings::LanguageConfig {
  Q_OBJECT

 public:
  explicit TFormSetLanguage(QWidget* parent = nullptr);

  QGroupBox* Language = nullptr;
  QRadioButton* rbEnglish = nullptr;
  QRadioButton* rbJapan = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* btnApply = nullptr;
  QPushButton* btnCancel = nullptr;

  // Reads the language file and ticks its language (English when the file is missing).
  void FormShow();
  // Stores the ticked language and closes the window.
  void btnApplyClick();
  // Closes the window without writing.
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void closeWindow();
};
