// The program's icon, drawn: a small long multiplication of hidden cells.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();
