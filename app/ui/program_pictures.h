#pragma once
// The program's own pictures, drawn at run time: its icon and the splash picture.

#include <QIcon>
#include <QPixmap>

QPixmap ProgramPicture(QSize size);
// The program picture at the sizes title bars, task bars and MDI frames ask for.
QIcon ProgramIcon();
QPixmap SplashPicture(QSize size);
