// The frame the about box and the splash window share: a caption-less, application-modal box
// with the program's icon, above the other windows, at a fixed size in the screen's centre.
#pragma once

#include <QSize>
#include <Qt>

class QDialog;

// The window flags to construct such a box with.
constexpr Qt::WindowFlags ProgramDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

// Names the box, sets its icon, modality, 13-pixel form font and fixed size, and centres it.
void SetUpProgramDialog(QDialog& dialog, const char* objectName, QSize size);
