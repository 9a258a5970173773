#pragma once
// The address book window. The program creates it hidden at start-up, which reads the
// workspace's default book, and keeps it for the whole run. Closing it hides it and takes it
// out of its MDI frame (which is deleted as MDI frames are); the opener adds it to the MDI area
// again each time it shows it.

#include "controls/file_chooser.h"

#include <QWidget>

#include <filesystem>
#include <functional>

class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;

namespace controls {

class TVMRavik_AddressBook;

class TFrmAddressBook : public QWidget {
  Q_OBJECT

 public:
  // The current workspace folder, asked each time it is needed since the workspace can change.
  using WorkspaceFolder = std::function<std::filesystem::path()>;

  explicit TFrmAddressBook(WorkspaceFolder workspace_dir, QWidget* parent = nullptr);

  // The dialogs of the window and of its book ask through `chooser`.
  void SetFileChooser(FileChooser chooser);

  void tlbtnLoadClick();

  QToolBar* ToolBar1;
  QToolButton* tlbtnLoad;
  QToolButton* tlbtnSave;
  QLabel* Label1;
  QPushButton* btApply;
  TVMRavik_AddressBook* VMRavik_AddressBook1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::filesystem::path BookFolder() const;

  WorkspaceFolder workspace_dir_;
  FileChooser choose_file_ = ChooseFileWithDialog;
};

}  // namespace controls
