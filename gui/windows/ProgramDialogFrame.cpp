// The frame the about box and the splash window share.
#include "gui/windows/ProgramDialogFrame.h"

#include "gui/ProgramIcon.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

void SetUpProgramDialog(QDialog& dialog, const char* objectName, QSize size) {
    dialog.setObjectName(QLatin1String(objectName));
    dialog.setWindowTitle(QString()); // no caption of its own
    dialog.setWindowIcon(ProgramIcon());
    dialog.setWindowModality(Qt::ApplicationModal);
    QFont formFont = QApplication::font();
    formFont.setPixelSize(13);
    dialog.setFont(formFont);
    dialog.setFixedSize(size);
    if (const QScreen* screen = QApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}
