#include "app/ui/progress_bar_form.h"

#include <QProgressBar>
#include <QVBoxLayout>

TFrmProgressBar::TFrmProgressBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmProgressBar");
  setWindowTitle("FrmProgressBar");
  // The bar takes the whole inside of the 423 x 52 frame, below its title.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 20);
  ProgressBar1->setMaximumHeight(25);
  layout->addWidget(ProgressBar1, 0, Qt::AlignBottom);
}
