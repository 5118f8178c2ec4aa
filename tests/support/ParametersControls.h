// For the window tests: the Parameters window's controls, found by their object names as a
// user's tools would find them. A control that is missing ends the test run with its name.
#pragma once

#include "widgets/RecordGrid.h"
#include "widgets/SpinEdit.h"
#include "windows/ParametersWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtGlobal>

struct ParametersControls {
    // Main page
    QLineEdit* nameEdit;
    QLineEdit* centreRealEdit;
    QLineEdit* centreImaginaryEdit;
    QLineEdit* magnificationEdit;
    QLineEdit* iterationsEdit;
    QComboBox* overflowRuleBox;
    QCheckBox* juliaModeBox;
    QPushButton* cornerCoordinatesButton;
    // Layout page
    SpinEdit* widthEdit;
    SpinEdit* heightEdit;
    QLineEdit* aspectRatioEdit;
    QComboBox* priorityBox;
    QComboBox* optimisationBox;
    QListWidget* sizePresetList;
    QComboBox* paletteBox;
    // Advanced page
    QLineEdit* perturbationRealEdit;
    QLineEdit* perturbationImaginaryEdit;
    QLineEdit* bailoutEdit;
    QComboBox* colourRuleBox;
    QComboBox* formulaBox;
    QPlainTextEdit* commentsEdit;
    // List page
    QComboBox* listEntryBox;
    RecordGrid* listEntryGrid;
    QPushButton* defaultValuesButton;
    QPushButton* restoreValuesButton;
    QPushButton* addListButton;
    QPushButton* saveListButton;
    // Pages
    QTabBar* pageTabs;
    QStackedWidget* pageStack;
};

template <class Control>
Control* ParametersControl(const ParametersWindow& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("The Parameters window has no control named %s", name);
    return control;
}

inline ParametersControls ControlsOf(const ParametersWindow& window) {
    return {
        ParametersControl<QLineEdit>(window, "nameEdit"),
        ParametersControl<QLineEdit>(window, "centreRealEdit"),
        ParametersControl<QLineEdit>(window, "centreImaginaryEdit"),
        ParametersControl<QLineEdit>(window, "magnificationEdit"),
        ParametersControl<QLineEdit>(window, "iterationsEdit"),
        ParametersControl<QComboBox>(window, "overflowRuleBox"),
        ParametersControl<QCheckBox>(window, "juliaModeBox"),
        ParametersControl<QPushButton>(window, "cornerCoordinatesButton"),
        ParametersControl<SpinEdit>(window, "widthEdit"),
        ParametersControl<SpinEdit>(window, "heightEdit"),
        ParametersControl<QLineEdit>(window, "aspectRatioEdit"),
        ParametersControl<QComboBox>(window, "priorityBox"),
        ParametersControl<QComboBox>(window, "optimisationBox"),
        ParametersControl<QListWidget>(window, "sizePresetList"),
        ParametersControl<QComboBox>(window, "paletteBox"),
        ParametersControl<QLineEdit>(window, "perturbationRealEdit"),
        ParametersControl<QLineEdit>(window, "perturbationImaginaryEdit"),
        ParametersControl<QLineEdit>(window, "bailoutEdit"),
        ParametersControl<QComboBox>(window, "colourRuleBox"),
        ParametersControl<QComboBox>(window, "formulaBox"),
        ParametersControl<QPlainTextEdit>(window, "commentsEdit"),
        ParametersControl<QComboBox>(window, "listEntryBox"),
        ParametersControl<RecordGrid>(window, "listEntryGrid"),
        ParametersControl<QPushButton>(window, "defaultValuesButton"),
        ParametersControl<QPushButton>(window, "restoreValuesButton"),
        ParametersControl<QPushButton>(window, "addListButton"),
        ParametersControl<QPushButton>(window, "saveListButton"),
        ParametersControl<QTabBar>(window, "pageTabs"),
        ParametersControl<QStackedWidget>(window, "pageStack"),
    };
}

inline ParametersControls ControlsOf(const ParametersWindow* window) {
    return ControlsOf(*window);
}
