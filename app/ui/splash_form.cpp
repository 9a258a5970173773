/*
 * Builds the splash window from a painted picture with the version label on top.
 */
#include "app/ui/splash_form.h"

#include "app/ui/program_pictures.h"
#include "core/about_texts.h"

#include <QLabel>

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("SplashForm");
  setAttribute(Qt::WA_DeleteOnClose);
  setGeometry(266, 205, 490, 333);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  // The picture is wider than the window and starts 8 pixels left of it, so it covers x -8 to 492
  // and is clipped on both sides.
  Image1->setGeometry(-8, 0, 500, 333);
  Image1->setPixmap(SplashPicture(QSize(500, 333)));

  // Created after the picture, so it is stacked above it.
  lblVer = new QLabel(kSoftwareVersion, this);
  lblVer->setObjectName("lblVer");
  QFont font = lblVer->font();
  font.setBold(true);
  font.setPixelSize(13);
  lblVer->setFont(font);
  lblVer->setAttribute(Qt::WA_TranslucentBackground);
  lblVer->setStyleSheet("color: white; background: transparent;");
  lblVer->move(416, 300);
  // Must follow the font and style settings, since the label's size depends on them.
  lblVer->adjustSize();
}
