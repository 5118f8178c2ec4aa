// The program's names for the desktop.
#include "gui/ProgramIdentity.h"

#include "gui/ProgramIcon.h"

#include <QApplication>

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    QApplication::setDesktopFileName(ProgramIconName);
    QApplication::setWindowIcon(ProgramIcon());
}
