#pragma once
// Windows and frames whose controls sit at fixed places take the small font those places were
// laid out for, not the desktop's larger default. The places' pixel sizes are the least sizes:
// a column, label, button or box grows to its widest text in the font in use, whichever
// language the catalogue gives, and a window grows to hold what it shows, up to the screen.

#include <QStringList>

class QFont;
class QMdiArea;
class QTableWidget;
class QWidget;

namespace controls {

inline constexpr int kDesignFontPixels = 11;

void UseDesignFont(QWidget* window);

// The width `text` takes in the widget's font: its widest line, mnemonic marks left out.
int TextWidth(const QWidget* widget, const QString& text);

// Makes `widget` at least `width` wide, never narrower. In a layout that is its least width;
// placed by hand, the widgets to its right move along with its right edge and the parent grows
// to hold them.
void WidenTo(QWidget* widget, int width);

// Every label, button, check box, group box title, list box and tab bar in `window` widened to
// show its text whole, grid headers included; then the window (and its MDI frame) grown to hold
// its contents, and kept inside the screen or the MDI area.
void FitTextsOf(QWidget* window);

// From now on, whenever the area's view changes size, its child windows are kept inside it.
void KeepChildWindowsInside(QMdiArea* area);

// The window `widget` lies in: the widget an MDI frame holds, or its own window.
QWidget* WindowHolding(QWidget* widget);

// A grid column at least as wide as its header and each of `samples` (the widest texts its cells
// can hold) in the grid's font, with a cell's margins.
void FitColumnToTexts(QTableWidget* table, int col, const QStringList& samples = {});
// The same for cells shown in `cell_font`.
void FitColumnToTexts(QTableWidget* table, int col, const QStringList& samples,
                      const QFont& cell_font);

// A window (or the MDI frame holding it) no larger than the room it opens in: the available
// screen, or the MDI area's view; moved so that it lies inside that room.
void KeepInsideScreen(QWidget* window);

}  // namespace controls
