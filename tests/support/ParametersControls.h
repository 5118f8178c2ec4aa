// For the window tests: the Parameters window's controls, found by their object names as a
// user's tools would find them. A control that is missing ends the test run with its name.
#pragma once

#include "gui/widgets/RecordGrid.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/NamedChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtGlobal>

// Grouped by the window's pages. It is filled positionally by the braced list in ControlsOf, so a
// member must keep the same place in both.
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

// Each call searches the window again through NamedChild. The list is evaluated left to right, so
// a run stops at the first name missing in member order, and a returned set never holds a null.
inline ParametersControls ControlsOf(const ParametersWindow& window) {
    return {
        NamedChild<QLineEdit>(window, "nameEdit"),
        NamedChild<QLineEdit>(window, "centreRealEdit"),
        NamedChild<QLineEdit>(window, "centreImaginaryEdit"),
        NamedChild<QLineEdit>(window, "magnificationEdit"),
        NamedChild<QLineEdit>(window, "iterationsEdit"),
        NamedChild<QComboBox>(window, "overflowRuleBox"),
        NamedChild<QCheckBox>(window, "juliaModeBox"),
        NamedChild<QPushButton>(window, "cornerCoordinatesButton"),
        NamedChild<SpinEdit>(window, "widthEdit"),
        NamedChild<SpinEdit>(window, "heightEdit"),
        NamedChild<QLineEdit>(window, "aspectRatioEdit"),
        NamedChild<QComboBox>(window, "priorityBox"),
        NamedChild<QComboBox>(window, "optimisationBox"),
        NamedChild<QListWidget>(window, "sizePresetList"),
        NamedChild<QComboBox>(window, "paletteBox"),
        NamedChild<QLineEdit>(window, "perturbationRealEdit"),
        NamedChild<QLineEdit>(window, "perturbationImaginaryEdit"),
        NamedChild<QLineEdit>(window, "bailoutEdit"),
        NamedChild<QComboBox>(window, "colourRuleBox"),
        NamedChild<QComboBox>(window, "formulaBox"),
        NamedChild<QPlainTextEdit>(window, "commentsEdit"),
        NamedChild<QComboBox>(window, "listEntryBox"),
        NamedChild<RecordGrid>(window, "listEntryGrid"),
        NamedChild<QPushButton>(window, "defaultValuesButton"),
        NamedChild<QPushButton>(window, "restoreValuesButton"),
        NamedChild<QPushButton>(window, "addListButton"),
        NamedChild<QPushButton>(window, "saveListButton"),
        NamedChild<QTabBar>(window, "pageTabs"),
        NamedChild<QStackedWidget>(window, "pageStack"),
    };
}

// For callers holding a pointer: window is dereferenced without a check, so it must not be null.
inline ParametersControls ControlsOf(const ParametersWindow* window) {
    return ControlsOf(*window);
}
