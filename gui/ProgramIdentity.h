// The program's title and how it names itself to the desktop.
#pragma once

#include <QString>

// The main window's caption and the title of the program's message boxes.
inline const QString ProgramTitle = QStringLiteral("Quintara 1.5");

// Names the application and gives it its icon. No display name is set: Qt appends one to the
// title of every window ("Parameters — Quintara 1.5"), which the narrow Parameters window
// cannot show.
void SetUpApplication();
