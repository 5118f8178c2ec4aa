// The window icon, from the theme or the resources.
#include "gui/ProgramIcon.h"

#include <QPixmap>

namespace {

QIcon ResourceIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(ProgramIconName),
            QSize(size, size));
    return icon;
}

} // namespace

QIcon ProgramIcon() {
    return QIcon::fromTheme(ProgramIconName, ResourceIcon());
}

QPixmap ProgramPicture(const QSize& size) {
    // Always the program's own copy: a theme may hold an older drawing.
    return ResourceIcon().pixmap(size);
}
