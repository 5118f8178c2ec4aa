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
    explicit ParametersWindow(MainWindow* mainForm, QWidget* parent = nullptr);

    // The controls keep their designer names: the main window reads and writes them directly.
    // Main page
    QLineEdit* edName;
    QLineEdit* edRPoC;
    QLineEdit* edIPoC;
    QLineEdit* edMagnit;
    QLineEdit* edIter;
    QComboBox* ComboBox7; // "If >16000"
    QCheckBox* CheckBox1; // "Julia mode"
    QPushButton* Delta;
    // Layout page
    SpinEdit* edWidth;
    SpinEdit* edHeight;
    QLineEdit* edAspectR;
    QComboBox* ComboBox3; // priority
    QComboBox* ComboBox2; // optimisation
    QListWidget* Format;  // size presets
    QComboBox* ComboBox1; // palette
    // Advanced page
    QLineEdit* edRealPerturbation;
    QLineEdit* edImagPerturbation;
    QLineEdit* edBailout;
    QComboBox* ComboBox4; // colour rule
    QComboBox* ComboBox5; // formula
    QPlainTextEdit* edComment;
    // List page
    QComboBox* ComboBox6; // one item per list entry
    QTableWidget* StringGrid1;
    QPushButton* Button1; // "Default"
    QPushButton* Restore;
    QPushButton* Add;     // "Add list"
    QPushButton* SaveAll; // "Save list"
    // Pages
    QTabBar* TabSet;
    QStackedWidget* Notebook;
    // Holds the notebook and the tab set: everything below the caption strip.
    QFrame* FormArea;

    bool WatchWidth = true;
    bool WatchHeight = true;
    bool WatchAspect = true;

    // Handlers, named after their control and event.
    void FormatClick();
    void edWidthChange();
    void edHeightChange();
    void edAspectRChange();
    void edIterChange();
    void CheckBox1Click();
    void ComboBox6Change();
    void TabSetClick();
    void DeltaClick();
    void Button1Click();
    void RestoreClick();
    void AddClick();
    void SaveAllClick();

    // Puts the text into a combo box's edit field; a text that is not among the items is shown
    // as typed.
    static void SetComboText(QComboBox* combo, const QString& text);

    static constexpr int CommentLimit = 255; // the capacity of the record's comment

private:
    void CreateMainPage(QWidget* page);
    void CreateLayoutPage(QWidget* page);
    void CreateAdvancedPage(QWidget* page);
    void CreateListPage(QWidget* page);
    void FillLists();
    void FillGrid();
    void ShowPlaceholderTexts();
    void ConnectHandlers();
    void SelectCustomFormat();
    void LimitComment();

    MainWindow* mainForm_;
    // Where the comment's last change ended, to cut an over-long insertion at its own end.
    int commentChangeEnd_ = 0;
};
