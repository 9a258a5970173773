/*
 * Builds the address book window around the list control and feeds it book files. The constructor
 * reads the workspace's default book at once; Load asks for another file through choose_file_ and
 * hands an existing choice to the same SetAddressBook. Both start from BookFolder, which calls
 * workspace_dir_ anew, so the Load dialog follows a changed workspace. Closing detaches the window
 * from its MDI frame, so the same object can be shown again.
 */
#include "controls/address_book_form.h"

#include "controls/address_book_control.h"
#include "controls/address_book_frame.h"
#include "controls/design_font.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <system_error>

namespace controls {

TFrmAddressBook::TFrmAddressBook(WorkspaceFolder workspace_dir, QWidget* parent)
    : QWidget(parent), workspace_dir_(std::move(workspace_dir)) {
  setWindowTitle(QStringLiteral("FrmAddressBook"));
  UseDesignFont(this);
  setFixedSize(740, 291);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tlbtnLoad = new QToolButton(ToolBar1);
  tlbtnLoad->setText(KorvexText::tr("Load"));
  tlbtnLoad->setToolTip(KorvexText::tr("load Address Book"));
  tlbtnLoad->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  tlbtnLoad->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tlbtnLoad->setAutoRaise(true);
  tlbtnLoad->setFocusPolicy(Qt::NoFocus);
  ToolBar1->addWidget(tlbtnLoad);
  tlbtnSave = new QToolButton(ToolBar1);
  tlbtnSave->setToolTip(KorvexText::tr("Save AddressBook"));
  // A toolbar shows and hides a widget through the action addWidget returns; hiding tlbtnSave
  // directly would not hold.
  ToolBar1->addWidget(tlbtnSave)->setVisible(false);
  ToolBar1->addSeparator();
  Label1 = new QLabel(KorvexText::tr("** Right click to select cell and Left click to drag cell"),
                      ToolBar1);
  Label1->setContentsMargins(6, 0, 0, 0);
  ToolBar1->addWidget(Label1);
  btApply = new QPushButton(KorvexText::tr("Apply"), this);
  btApply->hide();

  VMRavik_AddressBook1 = new TVMRavik_AddressBook(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(ToolBar1);
  layout->addWidget(VMRavik_AddressBook1, 1);

  connect(tlbtnLoad, &QToolButton::clicked, this, &TFrmAddressBook::tlbtnLoadClick);

  // BookFolder calls workspace_dir_ here, so the function passed in must already work during
  // construction; an empty one throws.
  VMRavik_AddressBook1->Initialize(BookFolder());
  VMRavik_AddressBook1->SetAddressBook(BookFolder() / "default_address.csv");
}

std::filesystem::path TFrmAddressBook::BookFolder() const {
  return workspace_dir_() / "Config" / "AddressBook";
}

void TFrmAddressBook::SetFileChooser(FileChooser chooser) {
  // Copied first, because the next line moves chooser away into the list's frame.
  choose_file_ = chooser;
  VMRavik_AddressBook1->AddrBookFrame->ChooseFile = std::move(chooser);
}

void TFrmAddressBook::tlbtnLoadClick() {
  FileDialogRequest request;
  request.parent = this;
  request.folder = BookFolder();
  request.filters = {QString(KorvexText::tr("CSV")) + " (*.csv)",
                     QString(KorvexText::tr("Text")) + " (*.txt)",
                     QString(KorvexText::tr("Formatted Text")) + " (*.prn)"};
  request.default_suffix = QStringLiteral("csv");
  // Holds no value when nothing was chosen, and the book on show then stays.
  const std::optional<FileDialogChoice> choice = choose_file_(request);
  // With an error code, exists answers false for a path it cannot query instead of throwing out of
  // the click handler.
  std::error_code error;
  if (choice && std::filesystem::exists(choice->file, error))
    VMRavik_AddressBook1->SetAddressBook(choice->file);
}

void TFrmAddressBook::closeEvent(QCloseEvent* event) {
  // Out of its MDI frame, which goes when it closes; the opener puts the window in a new one,
  // and it shows with that frame.
  if (qobject_cast<QMdiSubWindow*>(parentWidget())) setParent(nullptr);
  // Drops a maximized or minimized state, which would otherwise come back when the window is shown
  // in its next frame.
  setWindowState(Qt::WindowNoState);
  event->accept();
}

}  // namespace controls
