#pragma once
// Small pieces the fit rule's files share.

#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

namespace controls::fit {

// A text as shown: "&&" is an ampersand, a single "&" marks the mnemonic and is not drawn.
inline QString WithoutMnemonics(QString text) {
  text.replace("&&", QChar(0x1));
  text.remove('&');
  text.replace(QChar(0x1), "&");
  return text;
}

// The MDI frame holding a window, or nullptr.
inline QMdiSubWindow* FrameOf(QWidget* window) {
  return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

}  // namespace controls::fit
