#pragma once
// The program's own pictures, drawn at run time: its icon and the splash picture.

#include <QPixmap>

QPixmap ProgramPicture(QSize size);
QPixmap SplashPicture(QSize size);
