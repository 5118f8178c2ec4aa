// The floating Parameters window: every parameter as editable text on four pages (Main,
// Layout, Advanced, List). Start reads the controls; ShowRecordInWindow writes them.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class SpinEdit;
class MainWindow;

class ParametersWindow : public QWidget {
    Q_OBJECT

public:
    explicit ParametersWindow(MainWindow* mainWindow, QWidget* parent = nullptr);

    // The controls; the main window still reads and writes them directly.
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
    QTableWidget* listEntryGrid;
    QPushButton* defaultValuesButton; // "Default"
    QPushButton* restoreValuesButton;
    QPushButton* addListButton;  // "Add list"
    QPushButton* saveListButton; // "Save list"
    // Pages
    QTabBar* pageTabs;
    QStackedWidget* pageStack;
    // Holds the page stack and the tabs: everything below the caption strip.
    QFrame* contentFrame;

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
    void showListEntry();
    void showSelectedPage();
    void showCornerCoordinates();
    void useDefaultValues();
    void restoreOldValues();
    void addList();
    void saveList();

    // Puts the text into a combo box's edit field; a text that is not among the items is shown
    // as typed.
    static void setComboText(QComboBox* combo, const QString& text);

    static constexpr int CommentLimit = 255; // the capacity of the record's comment

private:
    void createMainPage(QWidget* page);
    void createLayoutPage(QWidget* page);
    void createAdvancedPage(QWidget* page);
    void createListPage(QWidget* page);
    void fillLists();
    void fillGrid();
    void showPlaceholderTexts();
    void connectHandlers();
    void selectCustomSize();
    void limitCommentLength();

    MainWindow* mainWindow_;
    // Where the comment's last change ended, to cut an over-long insertion at its own end.
    int commentChangeEnd_ = 0;
};
