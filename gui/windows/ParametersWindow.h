// The floating Parameters window: every parameter as editable text on four pages (Main,
// Layout, Advanced, List). It maps its controls to and from the parameter texts and records;
// what the user asks of the main window (an entry of the list, a command button) it signals.
#pragma once

#include "core/engine/ParameterIntake.h"
#include "core/record/FractalRecord.h"
#include "gui/windows/FloatingWindow.h"

#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class RecordGrid;
class SpinEdit;
class FractalDocument;
class FractalList;

class ParametersWindow : public FloatingWindow {
    Q_OBJECT

public:
    explicit ParametersWindow(QWidget* parent = nullptr);

    // Shows the document from now on, and tells it the name, comments and selection typed and
    // the entries chosen.
    void showDocument(FractalDocument& document);

    // The parameter texts as the controls show them, in the order Start reads them.
    ParameterTexts parameterTexts() const;
    // Shows in their controls the texts the intake's range handling rewrote.
    void showCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken);
    // Shows a record's name and parameter texts. The Julia box is set without the swap that
    // the user's click does.
    void showRecord(const FractalRecord& record);
    // The name and the comments as a record stores them.
    std::string recordName() const;
    std::string recordComments() const;
    void showNameAndComments(std::string_view name, std::string_view comments);

    // The List page: the names of entries 0..currentIndex (items are renamed or added, never
    // removed) with currentIndex selected.
    void showListNames(const ::FractalList& list, int currentIndex);
    void setListEntryName(int index, std::string_view name);
    // Selects an entry without signalling; gives the entry selected afterwards (-1 for none).
    int selectListEntry(int index);
    int currentListEntry() const;
    // Shows a list entry's record in the grid.
    void showInGrid(const FractalRecord& record);

    // The texts that place the view, as record texts.
    struct ViewTexts {
        std::string CentreRe;
        std::string CentreIm;
        std::string Magnification;
        std::string AspectRatio;
    };
    ViewTexts viewTexts() const;
    // Shows a new centre or magnification, as the zoom commands and the corner dialog make them.
    void showCentre(std::string_view real, std::string_view imaginary);
    void showMagnification(std::string_view magnification);

    // The List page's buttons that run main-window commands; each is enabled while its command
    // can run.
    enum class ListCommand { DefaultValues, RestoreOldValues, AddList, SaveList };
    void setListCommandEnabled(ListCommand command, bool enabled);

    // Puts the text into a combo box's edit field; a text that is not among the items is shown
    // as typed.
    static void setComboText(QComboBox* combo, const QString& text);

    static constexpr int CommentLimit = 255; // the capacity of the record's comment

signals:
    // The name or the comments changed, by the user or the program; as a record stores them.
    void nameAndCommentsEdited(const std::string& name, const std::string& comments);
    // The entry selected on the List page changed, by the user or the program (-1 for none).
    void listSelectionChanged(int index);
    // The user chose an entry on the List page.
    void listEntryChosen(int index);
    // The buttons that run main-window commands.
    void cornerCoordinatesRequested();
    void defaultValuesRequested();
    void restoreOldValuesRequested();
    void addListRequested();
    void saveListRequested();

private:
    // The controls; others find them by their object names, which are the names below.
    // Main page
    QLineEdit* nameEdit;
    QLineEdit* centreRealEdit;
    QLineEdit* centreImaginaryEdit;
    QLineEdit* magnificationEdit;
    QLineEdit* iterationsEdit;
    QComboBox* overflowRuleBox; // "If >16000": the colour index past 16000 iterations
    QCheckBox* juliaModeBox;    // "Julia mode"
    QPushButton* cornerCoordinatesButton;
    // Layout page
    SpinEdit* widthEdit;
    SpinEdit* heightEdit;
    QLineEdit* aspectRatioEdit;
    QComboBox* priorityBox;
    QComboBox* optimisationBox;
    QListWidget* sizePresetList;
    QComboBox* paletteBox; // "Colors"
    // Advanced page
    QLineEdit* perturbationRealEdit;
    QLineEdit* perturbationImaginaryEdit;
    QLineEdit* bailoutEdit;
    QComboBox* colourRuleBox; // "Apply colors by"
    QComboBox* formulaBox;
    QPlainTextEdit* commentsEdit;
    // List page
    QComboBox* listEntryBox; // one item per list entry
    RecordGrid* listEntryGrid;
    QPushButton* defaultValuesButton; // "Default"
    QPushButton* restoreValuesButton;
    QPushButton* addListButton;  // "Add list"
    QPushButton* saveListButton; // "Save list"
    // Pages
    QTabBar* pageTabs;
    QStackedWidget* pageStack;

    bool watchWidth = true;
    bool watchHeight = true;
    bool watchAspect = true;

    // Handlers of the controls.
    void applySizePreset();
    void widthTextChanged();
    void heightTextChanged();
    void aspectRatioTextChanged();
    void updateOverflowRuleBox();
    void swapCentreAndPerturbation();
    void showSelectedPage();

    void createMainPage(QWidget* page);
    void createLayoutPage(QWidget* page);
    void createAdvancedPage(QWidget* page);
    void createListPage(QWidget* page);
    void fillLists();
    void showPlaceholderTexts();
    void connectHandlers();
    void selectCustomSize();
    void limitCommentLength();

    // Where the comment's last change ended, to cut an over-long insertion at its own end.
    int commentChangeEnd_ = 0;
};
