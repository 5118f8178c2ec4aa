// The program's icon: a fractal drawn by Quintara, kept in the resources in several sizes.
#pragma once

#include <QIcon>
#include <QString>

// The freedesktop name of the icon and the desktop entry.
inline const QString ProgramIconName = QStringLiteral("org.quintara.Quintara");

// The icon of the installed theme when there is one, else the copies in the resources.
QIcon ProgramIcon();
// The largest picture of the icon that fits the given size.
QPixmap ProgramPicture(const QSize& size);
