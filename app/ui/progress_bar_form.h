#pragma once
// The window that shows the steps of a long device sequence. It has no close box; closing it
// only hides it.

#include <QWidget>

class QProgressBar;

class TFrmProgressBar : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmProgressBar(QWidget* parent = nullptr);
  QProgressBar* ProgressBar1 = nullptr;
};
