// Default, restored and starting values: Default Values puts entry 0 back under the shown name
// and draws nothing, Restore draws the selected entry again, and the Starting Values dialog's
// three ways out write the file's path, "None" or nothing.
#include "core/settings/IniFile.h"
#include "gui/MainWindow.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/StartingValuesDialog.h"
#include "tests/support/RecordFieldText.h"
#include "tests/support/ShownMainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class StartingValuesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShownMainWindow> shown;
    ScriptedPrompts* prompts = nullptr;
    MainWindow* form = nullptr;
    MainWindowControls formControls{}; // the main window's, found by name
    ParametersWindow* parameters = nullptr;
    ParametersControls controls{}; // the Parameters window's, found by name
    std::unique_ptr<QTemporaryDir> dir;

    void DrawWithIterations(const char* iterations) {
        controls.iterationsEdit->setText(QString::fromLatin1(iterations));
        DrawToTheEnd(*form);
    }
    QString StartingValues() const {
        return QString::fromStdString(IniFile::Load(form->settingsPath().toStdString())
                                          .ReadText("Options", "Starting Values", "(missing)"));
    }
    // Runs the Select Starting Values command and acts on its dialog while it is open.
    void SelectStartingValues(const std::function<void(StartingValuesDialog*)>& act) {
        QTimer::singleShot(0, this, [this, act] {
            QTRY_VERIFY(WindowOf<StartingValuesDialog>(*form, "startingValuesDialog")->isVisible());
            act(WindowOf<StartingValuesDialog>(*form, "startingValuesDialog"));
        });
        formControls.selectStartingValuesAction->trigger();
        QVERIFY(!WindowOf<StartingValuesDialog>(*form, "startingValuesDialog")->isVisible());
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        shown = std::make_unique<ShownMainWindow>([this](MainWindow& window) {
            window.setSettingsPath(dir->filePath(QStringLiteral("quintara.ini")));
            ControlsOf(window).autoHideAction->setChecked(false);
        });
        prompts = &shown->prompts;
        form = &shown->form;
        formControls = ControlsOf(form);
        parameters = &shown->parameters;
        controls = ControlsOf(parameters);
        shown->UseSquarePicture(48);
    }
    void cleanup() {
        shown.reset();
        dir.reset();
    }

    // After a drawing: the built-in values come back, the shown name stays, nothing is drawn.
    void defaultValuesKeepTheNameAndDrawNothing() {
        DrawWithIterations("250");
        controls.centreRealEdit->setText(QStringLiteral("0.3"));
        controls.nameEdit->setText(QStringLiteral("Kept name"));
        const int entries = form->document().CurrentIndex;
        controls.defaultValuesButton->click(); // the List page's button runs the command
        QVERIFY(!form->isDrawing());
        QCOMPARE(form->document().CurrentIndex, entries);
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Kept name"));
        QCOMPARE(controls.centreRealEdit->text(), QStringLiteral("-0.75"));
        QCOMPARE(controls.centreImaginaryEdit->text(), QStringLiteral("0"));
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral("0.4"));
        QCOMPARE(controls.iterationsEdit->text(), QStringLiteral("100"));
        QCOMPARE(controls.widthEdit->text(), QStringLiteral("256"));
        QCOMPARE(controls.heightEdit->text(), QStringLiteral("256"));
        // The menu item does the same.
        controls.iterationsEdit->setText(QStringLiteral("999"));
        formControls.defaultValuesAction->trigger();
        QCOMPARE(controls.iterationsEdit->text(), QStringLiteral("100"));
    }

    // Restore draws the selected entry again under the shown name; the drawing is a new entry.
    void restoreRedrawsTheSelectedEntry() {
        DrawWithIterations("150"); // entry 1
        DrawWithIterations("250"); // entry 2
        DrawWithIterations("350"); // entry 3
        QCOMPARE(form->document().CurrentIndex, 3);
        controls.listEntryBox->setCurrentIndex(2);
        controls.nameEdit->setText(QStringLiteral("Again"));
        controls.restoreValuesButton->click();
        QVERIFY(form->isDrawing());
        QCOMPARE(controls.iterationsEdit->text(), QStringLiteral("250"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(form->document().CurrentIndex, 4);
        QCOMPARE(Text(form->document().FractalList[4].Iteract), QStringLiteral("250"));
        QCOMPARE(Text(form->document().FractalList[3].Name), QStringLiteral("Again"));

        // Nothing selected: the current entry is drawn again.
        controls.listEntryBox->setCurrentIndex(-1);
        controls.iterationsEdit->setText(QStringLiteral("999"));
        formControls.restoreOldValuesAction->trigger();
        QCOMPARE(controls.iterationsEdit->text(), QStringLiteral("250"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(form->document().CurrentIndex, 5);
    }

    void dialogListsTheFractalFiles() {
        for (const char* name : {"b.mnd", "a.mnd", "list.mnl", "notes.txt"})
            Touch(dir->filePath(QString::fromLatin1(name)));
        StartingValuesDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Starting Values"));
        QCOMPARE(dialog.promptLabel->text(), QStringLiteral("Select a fractal to start with."));
        dialog.listFractalFilesIn(dir->path());
        QCOMPARE(dialog.fractalFileList->count(), 2);
        QCOMPARE(dialog.fractalFileList->item(0)->text(), QStringLiteral("a.mnd"));
        QVERIFY(!dialog.okButton->isEnabled());
        dialog.fractalFileList->setCurrentRow(1);
        QVERIFY(dialog.okButton->isEnabled());
        QCOMPARE(dialog.selectedPath(),
                 QDir(dir->path()).absoluteFilePath(QStringLiteral("b.mnd")));
        dialog.fractalFileList->clearSelection();
        QVERIFY(!dialog.okButton->isEnabled());
    }

    // OK writes the full path, "None" and Escape write "None", the window frame writes nothing;
    // other keys of the file stay.
    void dialogsThreeWaysOut() {
        Touch(dir->filePath(QStringLiteral("start.mnd")));
        QFile settings(form->settingsPath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Options]\nAutohide=0\n");
        settings.close();

        SelectStartingValues([](StartingValuesDialog* dialog) {
            dialog->fractalFileList->setCurrentRow(0);
            dialog->okButton->click();
        });
        const QString chosen = QDir(dir->path()).absoluteFilePath(QStringLiteral("start.mnd"));
        QCOMPARE(StartingValues(), chosen);

        SelectStartingValues([](StartingValuesDialog* dialog) { dialog->close(); });
        QCOMPARE(StartingValues(), chosen); // nothing written

        SelectStartingValues([](StartingValuesDialog* dialog) { dialog->noneButton->click(); });
        QCOMPARE(StartingValues(), QStringLiteral("None"));

        SelectStartingValues([](StartingValuesDialog* dialog) {
            dialog->fractalFileList->setCurrentRow(0);
            dialog->okButton->click();
        });
        SelectStartingValues(
            [](StartingValuesDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QCOMPARE(StartingValues(), QStringLiteral("None"));
        QCOMPARE(IniFile::Load(form->settingsPath().toStdString()).Value("Options", "Autohide"),
                 std::optional<std::string>("0"));
        QVERIFY(prompts->shown.empty());
    }
};

QTEST_MAIN(StartingValuesTest)
#include "StartingValuesTest.moc"
