#pragma once
class QWidget;

namespace controls {

// Shows `window` (deleted when it closes) as a child window of the MDI area that holds `anchor`,
// centred in it; outside an MDI area as a window of its own centred on anchor's window.
void ShowChildWindowCentred(QWidget* window, QWidget* anchor);
// Closes a window shown so, together with its MDI frame.
void CloseChildWindow(QWidget* window);

}  // namespace controls
