// The program's names for the desktop.
#include "ProgramIdentity.h"

#include "ProgramIcon.h"

#include <QApplication>

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    QApplication::setDesktopFileName(ProgramIconName);
    QApplication::setWindowIcon(ProgramIcon());
}
