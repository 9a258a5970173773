#pragma once
// The splash window shown while the program starts: a borderless picture with the software
// version. Closing it frees it.

#include <QWidget>

class QLabel;

class TSplashForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSplashForm(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* lblVer = nullptr;
};
