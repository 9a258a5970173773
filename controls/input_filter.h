#pragma once
// Key filters for one-line editors that act on pasted text as on typed keys: each character
// goes through the filter, which returns it (possibly changed) or a null character to drop it.

#include <QChar>

#include <functional>

class QEvent;
class QLineEdit;

namespace controls {

using CharFilter = std::function<QChar(QChar)>;

// How the kept characters of a paste go in: all at once, or one by one as typed keys do (each a
// text change of its own, so that what a handler does after every key it does after every
// pasted character too).
enum class PasteInsert { Whole, KeyByKey };

// Handles the event when it pastes into the edit: the clipboard's printable characters that
// pass the filter are inserted, and the middle button's selection paste is dropped. True when
// the event was handled.
bool FilterPaste(QLineEdit& edit, const QEvent& event, const CharFilter& filter,
                 PasteInsert insert = PasteInsert::Whole);

// Typed keys (backspace as '\b') and pastes of the edit pass the filter; its context menu,
// which would paste around it, is turned off.
void InstallInputFilter(QLineEdit& edit, CharFilter filter);

}  // namespace controls
