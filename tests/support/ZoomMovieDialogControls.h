// For the window tests: the Make Zoom Movie dialog's controls, found by their object names.
#pragma once

#include "gui/widgets/ProgressGauge.h"
#include "gui/windows/ZoomMovieDialog.h"
#include "tests/support/NamedChild.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Pointers to the dialog's controls for a test to read and drive; nothing here deletes them, so
// they are meaningful only while the dialog that ControlsOf searched still exists.
struct ZoomMovieDialogControls {
    QDoubleSpinBox* secondsEdit;
    QSpinBox* framesPerSecondEdit;
    QSpinBox* widthEdit;
    QSpinBox* heightEdit;
    QLineEdit* startMagnificationEdit;
    QComboBox* formatBox;
    QLineEdit* fileEdit;
    QPushButton* browseButton;
    ProgressGauge* progressGauge;
    QLabel* statusLabel;
    QPushButton* makeButton;
    QPushButton* stopButton;
    QPushButton* closeButton;
};

// One of the ControlsOf overloads, chosen by the argument's type; each call looks every control up
// anew through NamedChild.
inline ZoomMovieDialogControls ControlsOf(const ZoomMovieDialog& dialog) {
    // Braced initialization fills the fields in declaration order, so this list must keep the
    // struct's order: swapping widthEdit and heightEdit in one place but not the other still
    // compiles, since both are QSpinBox, and hands the test the wrong spin box.
    return {
        NamedChild<QDoubleSpinBox>(dialog, "secondsEdit"),
        NamedChild<QSpinBox>(dialog, "framesPerSecondEdit"),
        NamedChild<QSpinBox>(dialog, "widthEdit"),
        NamedChild<QSpinBox>(dialog, "heightEdit"),
        NamedChild<QLineEdit>(dialog, "startMagnificationEdit"),
        NamedChild<QComboBox>(dialog, "formatBox"),
        NamedChild<QLineEdit>(dialog, "fileEdit"),
        NamedChild<QPushButton>(dialog, "browseButton"),
        NamedChild<ProgressGauge>(dialog, "progressGauge"),
        NamedChild<QLabel>(dialog, "statusLabel"),
        NamedChild<QPushButton>(dialog, "makeButton"),
        NamedChild<QPushButton>(dialog, "stopButton"),
        NamedChild<QPushButton>(dialog, "closeButton"),
    };
}
