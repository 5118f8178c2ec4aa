// For the window tests: scripted prompts and a main window with its Parameters window attached,
// shown as the start-up sequence leaves them before its first drawing.
#pragma once

#include "gui/MainWindow.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/ParametersControls.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

// Long enough for the small test pictures on a loaded machine.
inline constexpr int DrawingTimeout = 20000; // ms

struct ShownMainWindow {
    // beforeShow adjusts the main window before it is first shown.
    explicit ShownMainWindow(const std::function<void(MainWindow&)>& beforeShow = {}) {
        form.attachParametersWindow(&parameters);
        if (beforeShow) beforeShow(form);
        form.show();
        parameters.show();
        form.document().ShowRecordInWindow();
        form.document().showListEntry(form.document().selectedEntry());
    }
    // A square picture of side pixels for the next drawing.
    void UseSquarePicture(int side) {
        ControlsOf(parameters).widthEdit->setText(QString::number(side));
        ControlsOf(parameters).heightEdit->setText(QString::number(side));
    }

    // Destroyed in the reverse order: the windows before the prompts they use.
    ScriptedPrompts prompts;
    MainWindow form{prompts};
    ParametersWindow parameters;
};

// Starts a drawing and waits for its end.
inline void DrawToTheEnd(MainWindow& form) {
    form.startOrStop();
    QVERIFY(form.isDrawing());
    QTRY_VERIFY_WITH_TIMEOUT(!form.isDrawing(), DrawingTimeout);
    QCOMPARE(ControlsOf(form).runStateLabel->text(), QStringLiteral("Done"));
}
