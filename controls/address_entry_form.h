#pragma once
// The "New/Edit Address" window: enters a new station or changes one. It lives from New or
// Edit until it closes; the list collects its result when it reports one.

#include "controls/address_book_records.h"

#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace controls {

class TVMIPEditor;

class TfrmNewEditAddr : public QWidget {
  Q_OBJECT

 public:
  // ResultCode values.
  enum : int { NothingToCollect = 0, AddAndNext = 1, Add = 2, Save = 3 };

  explicit TfrmNewEditAddr(QWidget* parent = nullptr);

  // For New: Add and Next shown, the number and the proposed name and description.
  void PrepareNew(const std::string& number);
  // For Edit: Add and Next hidden, "&Save", the number and the cells of the entry's row.
  void PrepareEdit(const std::string& number, const AddressFields& cells);

  // Entry from the controls; false, with a message and the focus on the name, without a name.
  // In an edit, a field the user did not touch gives the cell's text as it was.
  bool ReadFields();

  QLineEdit* edtItem;
  QLineEdit* edtName;
  QComboBox* cboMedium;
  QLineEdit* edtHWAddr;
  TVMIPEditor* vmIPAddr;
  QLineEdit* edtIPX;
  QComboBox* cboType;
  QLineEdit* edtDescription;
  QPushButton* btnAddAndNext;
  QPushButton* btnAdd;
  QPushButton* btnCancel;

  T_sAddressBook Entry;
  int ResultCode = NothingToCollect;

 signals:
  // ResultCode became AddAndNext, Add or Save.
  void ResultReady();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void btnAddClick();
  void btnAddAndNextClick();
  void btnCancelClick();
  // A hardware or IPX address left with unfilled places: the message and the focus back.
  void CheckFilled(QLineEdit* edit, const char* message);

  bool checking_ = false;
  // The cells of the row being edited; none for a new entry.
  std::optional<AddressFields> edited_cells_;
  bool medium_chosen_ = false;
  bool type_chosen_ = false;
};

}  // namespace controls
