#include "app/ui/progress_bar_form.h"

#include <QProgressBar>
#include <QVBoxLayout>

TFrmProgressBar::TFrmProgressBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmProgressBar");
  setWindowTitle("FrmProgressBar");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinMaxButtonsHint);
  resize(423, 52);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 20);
  ProgressBar1->setFixedHeight(25);
  layout->addStretch();
  layout->addWidget(ProgressBar1);
}
