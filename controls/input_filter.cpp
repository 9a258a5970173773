/*
 * Puts a character filter between the user and a line edit. InstallInputFilter hangs an event
 * filter on the edit; it offers an event to FilterPaste first and then treats what is left as a
 * typed key. FilterPaste can also be called on its own, with the kept characters inserted together
 * or one at a time.
 */
#include "controls/input_filter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace controls {
namespace {

class InputFilter : public QObject {
 public:
  // The edit is the parent and so deletes the filter with itself; the reference in edit_ therefore
  // stays valid as long as the filter lives.
  InputFilter(QLineEdit& edit, CharFilter filter)
      : QObject(&edit), edit_(edit), filter_(std::move(filter)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Pastes must be caught before the key code below: the paste shortcut carries no printable
    // character, so it would be passed on and the edit would paste unfiltered.
    if (FilterPaste(edit_, *event, filter_)) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QChar typed = key.key() == Qt::Key_Backspace ? QChar('\b')
                        : key.text().isEmpty()         ? QChar()
                                                       : key.text().front();
    // Arrows, Tab, shortcuts and the like go to the edit without being shown to the filter.
    if (typed.isNull() || (typed != QChar('\b') && !typed.isPrint())) return false;
    const QChar kept = filter_(typed);
    if (kept.isNull()) return true;
    if (kept == typed) return false;
    // The filter changed the character, so the replacement is inserted here and the original key
    // is swallowed.
    edit_.insert(QString(kept));
    return true;
  }

 private:
  QLineEdit& edit_;
  CharFilter filter_;
};

}  // namespace

bool FilterPaste(QLineEdit& edit, const QEvent& event, const CharFilter& filter,
                 PasteInsert insert) {
  // Press and release are both swallowed, so the edit sees neither half of a middle click.
  const bool middle =
      (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonRelease) &&
      static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton;
  if (middle) return true;
  if (event.type() != QEvent::KeyPress ||
      !static_cast<const QKeyEvent&>(event).matches(QKeySequence::Paste))
    return false;
  QString kept;
  // Taken first: a handler of a text change may use the clipboard.
  const QString pasted = QApplication::clipboard()->text();
  for (QChar key : pasted) {
    if (!key.isPrint()) continue;
    key = filter(key);
    if (key.isNull()) continue;
    if (insert == PasteInsert::KeyByKey)
      edit.insert(QString(key));
    else
      kept += key;
  }
  if (insert == PasteInsert::Whole) edit.insert(kept);
  return true;
}

void InstallInputFilter(QLineEdit& edit, CharFilter filter) {
  edit.setContextMenuPolicy(Qt::NoContextMenu);
  edit.installEventFilter(new InputFilter(edit, std::move(filter)));
}

}  // namespace controls
