// Tests of the Parameters window: its handlers, the mapping between its controls and the
// parameter texts, and the spin edit of the image size.
#include "gui/windows/ParametersWindow.h"
#include "gui/ProgramIdentity.h"
#include "gui/widgets/RecordGrid.h"
#include "gui/widgets/SpinEdit.h"
#include "tests/support/ParametersControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

// Each test works on a new ParametersWindow made by init and destroyed by cleanup, with
// ParametersControls holding that window's widgets. The helpers ShowAndActivate and Leave give the
// window focus and move focus the way a user would. Tests that depend on key or focus events call
// ShowAndActivate first; the others drive the widgets directly.
class ParametersWindowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and before each data row, so no test sees
    // another test's texts.
    void init();
    void cleanup();

    void createdWithListsAndGrid();
    void presetWritesItsTexts_data();
    void presetWritesItsTexts();
    void presetKeepsEqualTextsAndCustomChangesNothing();
    void juliaSwapOnlyOnTheUsersClick();
    void iterationTextDrivesTheOverflowList();
    void spinEditStepsWithinLimits();
    void spinEditClampsOnlyWhenTheUserLeaves();
    void recordShownAndReadBack();
    void correctedTextsShownInTheirEdits();
    void recordTextsAreWindows1252();
    void gridHeadingStaysAndFieldColumnStaysInSight();
    void commentLimitedTo255Characters();
    void comboTextShownAsTyped();

private:
    void ShowAndActivate();
    void Leave(QWidget* edit);

    // Owned here so that cleanup can destroy the window between tests. The widget pointers in
    // controls belong to it, which is why init fetches them again for each new window.
    std::unique_ptr<ParametersWindow> window;
    ParametersControls controls{};
};

void ParametersWindowTest::init() {
    window = std::make_unique<ParametersWindow>();
    controls = ControlsOf(*window);
}

void ParametersWindowTest::cleanup() {
    window.reset();
}

void ParametersWindowTest::ShowAndActivate() {
    window->show();
    window->activateWindow();
    // Key clicks and focus changes are only delivered reliably to the active window, so the test
    // waits until the window manager makes it active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// Moves the focus from the edit to another control, as the user's Tab would.
void ParametersWindowTest::Leave(QWidget* edit) {
    // The edit is focused first so that moving focus away gives it a real focus-out.
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The aspect edit is the place focus lands, so Leave cannot be used on the aspect edit itself:
    // focus would never change.
    controls.aspectRatioEdit->setFocus();
    QTRY_VERIFY(controls.aspectRatioEdit->hasFocus());
}

void ParametersWindowTest::createdWithListsAndGrid() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Parameters"));
    // Nothing is appended to it: the program sets no display name, which Qt would add to every
    // title ("Parameters — Quintara 1.5", clipped in a window this narrow).
    SetUpApplication();
    // Equal names show that no separate display name was set after SetUpApplication ran.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QCOMPARE(controls.overflowRuleBox->currentText(), QStringLiteral("Mod 10000 + 6000"));
    QCOMPARE(controls.overflowRuleBox->itemText(2), QStringLiteral("Div x"));
    // Going by iterationTextDrivesTheOverflowList, the list is enabled only for iteration texts
    // above 16000.
    QVERIFY(!controls.overflowRuleBox->isEnabled()); // iteration text "100"
    QCOMPARE(controls.priorityBox->currentText(), QStringLiteral("High"));
    QCOMPARE(controls.optimisationBox->currentText(), QStringLiteral("Normal"));
    QCOMPARE(controls.listEntryBox->currentText(), QStringLiteral("Default"));
    QVERIFY(!controls.listEntryBox->isEditable());
    QCOMPARE(controls.sizePresetList->currentItem()->text(), QStringLiteral("Custom"));

    // The palettes sorted by character codes, "Standard" still selected.
    QStringList palettes;
    for (int i = 0; i < controls.paletteBox->count(); ++i)
        palettes << controls.paletteBox->itemText(i);
    // Sorted by character code: "B'n'W…" comes before "Binary" because the apostrophe (0x27) is
    // lower than 'i', and "Binary" comes before "Black'n'White" because 'i' is lower than 'l'.
    const QStringList sorted{
        "All Colors", "Amber",         "B'n'W (high gamma)", "B'n'W (low gamma)",
        "Binary",     "Black'n'White", "Deep Sea",           "Grey and Pink",
        "Laser",      "Leaps",         "Logarithmic Leaps",  "Night Lights",
        "Plasma",     "Rainbow",       "Raw Values",         "Smoothness",
        "Standard",   "Sunset",        "Watercolour"};
    QCOMPARE(palettes, sorted);
    QCOMPARE(controls.paletteBox->currentText(), QStringLiteral("Standard"));

    QTableWidget* grid = controls.listEntryGrid;
    QCOMPARE(grid->rowCount(), 20);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->columnWidth(0), 80);
    // The 2048-pixel value column is wider than any viewport, so a horizontal scroll range exists.
    // gridHeadingStaysAndFieldColumnStaysInSight depends on this.
    QCOMPARE(grid->columnWidth(1), 2048);
    QCOMPARE(grid->rowHeight(19), 16);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Field"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Name"));
    QCOMPARE(grid->item(6, 0)->text(), QStringLiteral("> 16000"));
    QCOMPARE(grid->item(19, 0)->text(), QStringLiteral("Time"));
    // Row 4's value cell takes no edits.
    QVERIFY(!(grid->item(4, 1)->flags() & Qt::ItemIsEditable));

    // A click on a tab shows its page.
    QCOMPARE(controls.pageTabs->count(), 4);
    QCOMPARE(controls.pageTabs->tabText(2), QStringLiteral("Advanced"));
    controls.pageTabs->setCurrentIndex(3);
    QCOMPARE(controls.pageStack->currentIndex(), 3);
}

// Columns: the row in the preset list, its item text, and the width, height and aspect texts it
// must write. Row 0 is "Custom", so the presets start at row 1.
void ParametersWindowTest::presetWritesItsTexts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("aspect");
    const struct {
        int row;
        const char *item, *width, *height, *aspect;
    } presets[] = {
        {1, "32 x 32 Square", "32", "32", "1"},
        {2, "64 x 64 Square", "64", "64", "1"},
        {3, "100 x 100 Square", "100", "100", "1"},
        {4, "256 x 256 Square", "256", "256", "1"},
        {5, "320 x 200 Not Sq.", "320", "200", "0.8333333333333"},
        {6, "320 x 240 Square", "320", "240", "1"},
        {7, "320 x 400 Not Sq.", "320", "400", "1.666666666667"},
        {8, "640 x 400 Not Sq.", "640", "400", "0.8333333333333"},
        {9, "640 x 480 Square", "640", "480", "1"},
        {10, "750 x 500 Square", "750", "500", "1"},
        {11, "800 x 600 Square", "800", "600", "1"},
        {12, "1024 x 768 Square", "1024", "768", "1"},
        {13, "1280 x 1024 Square", "1280", "1024", "1"},
        {14, "1600 x 1200 Square", "1600", "1200", "1"},
    };
    for (const auto& p : presets) {
        // Each row is named by its item text, so a failure names the preset.
        QTest::newRow(p.item) << p.row << p.item << p.width << p.height << p.aspect;
    }
}

void ParametersWindowTest::presetWritesItsTexts() {
    QFETCH(int, row);
    QFETCH(QString, item);
    // Setting all three edits to "7" makes every expected text differ from the starting one, so a
    // write that did not happen shows up.
    controls.widthEdit->setText(QStringLiteral("7"));
    controls.heightEdit->setText(QStringLiteral("7"));
    controls.aspectRatioEdit->setText(QStringLiteral("7"));

    QCOMPARE(controls.sizePresetList->item(row)->text(), item);
    // setCurrentRow changes the current item and emits the same signals as a click.
    controls.sizePresetList->setCurrentRow(row); // as the user's click does
    QTEST(controls.widthEdit->text(), "width");
    QTEST(controls.heightEdit->text(), "height");
    QTEST(controls.aspectRatioEdit->text(), "aspect");
    QCOMPARE(controls.sizePresetList->currentRow(),
             row); // the preset's own changes keep it selected
    // The preset's own changes leave every edit watched: the user's next change of any of them
    // selects "Custom".
    for (QWidget* edit : std::initializer_list<QWidget*>{controls.widthEdit, controls.heightEdit,
                                                         controls.aspectRatioEdit}) {
        // The preset is chosen again on each pass, because the previous pass left "Custom"
        // selected.
        controls.sizePresetList->setCurrentRow(row);
        // Width and height go through the SpinEdit branch. The aspect edit is written through its
        // own pointer in the other branch.
        if (auto* spin = qobject_cast<SpinEdit*>(edit))
            spin->setText(spin->text() + QStringLiteral("1"));
        else
            controls.aspectRatioEdit->setText(controls.aspectRatioEdit->text() +
                                              QStringLiteral("1"));
        QCOMPARE(controls.sizePresetList->currentRow(), 0);
    }
}

void ParametersWindowTest::presetKeepsEqualTextsAndCustomChangesNothing() {
    ShowAndActivate();
    controls.widthEdit->setText(QStringLiteral("640"));
    controls.heightEdit->setText(QStringLiteral("256"));
    controls.aspectRatioEdit->setText(QStringLiteral("1"));
    // Counts every textChanged from the width, so the test can show that the preset left it alone.
    QSignalSpy widthChanges(controls.widthEdit, &SpinEdit::textChanged);

    // The width already reads "640", the preset's own width, so the preset rewrites only the
    // height and aspect, and the spy stays at 0.
    controls.sizePresetList->setCurrentRow(8); // "640 x 400 Not Sq."
    QCOMPARE(widthChanges.count(), 0);
    QCOMPARE(controls.heightEdit->text(), QStringLiteral("400"));
    QCOMPARE(controls.aspectRatioEdit->text(), QStringLiteral("0.8333333333333"));
    QCOMPARE(controls.sizePresetList->currentRow(), 8);

    // The user types in the width: "Custom".
    controls.widthEdit->lineEdit()->setFocus();
    // After setText the cursor sits at the end, so Backspace turns "640" into "64".
    QTest::keyClick(controls.widthEdit->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(controls.widthEdit->text(), QStringLiteral("64"));
    QCOMPARE(controls.sizePresetList->currentRow(), 0);

    // A spin step after a preset selects "Custom" too.
    controls.sizePresetList->setCurrentRow(11);
    QCOMPARE(controls.sizePresetList->currentRow(), 11);
    // Row 11 wrote a height of "600". One step of 10 (see spinEditStepsWithinLimits) gives "610".
    QTest::mouseClick(controls.heightEdit->upButton(), Qt::LeftButton);
    QCOMPARE(controls.heightEdit->text(), QStringLiteral("610"));
    QCOMPARE(controls.sizePresetList->currentRow(), 0);

    // "Custom", or no selection, writes nothing.
    controls.widthEdit->setText(QStringLiteral("123"));
    controls.heightEdit->setText(QStringLiteral("45"));
    controls.aspectRatioEdit->setText(QStringLiteral("2.5"));
    QCOMPARE(controls.sizePresetList->currentRow(), 0);
    // Moving through -1 makes the change to row 0 a real change, so both no selection and "Custom"
    // are exercised.
    controls.sizePresetList->setCurrentRow(-1);
    controls.sizePresetList->setCurrentRow(0);
    QCOMPARE(controls.widthEdit->text(), QStringLiteral("123"));
    QCOMPARE(controls.heightEdit->text(), QStringLiteral("45"));
    QCOMPARE(controls.aspectRatioEdit->text(), QStringLiteral("2.5"));
}

void ParametersWindowTest::juliaSwapOnlyOnTheUsersClick() {
    ShowAndActivate();
    controls.centreRealEdit->setText(QStringLiteral("-0.75"));
    controls.centreImaginaryEdit->setText(QStringLiteral("0.1"));
    controls.perturbationRealEdit->setText(QStringLiteral("0"));
    controls.perturbationImaginaryEdit->setText(QStringLiteral("0"));
    controls.magnificationEdit->setText(QStringLiteral("0.4"));
    // Collects the centre, perturbation and magnification texts in a fixed order for comparison.
    const auto texts = [this] {
        return QStringList{controls.centreRealEdit->text(), controls.centreImaginaryEdit->text(),
                           controls.perturbationRealEdit->text(),
                           controls.perturbationImaginaryEdit->text(),
                           controls.magnificationEdit->text()};
    };
    const QStringList mandelbrot{"-0.75", "0.1", "0", "0", "0.4"};
    const QStringList julia{"0", "0", "-0.75", "0.1", "0.4"};

    // A click swaps the centre and perturbation pairs: (-0.75, 0.1) moves to the perturbation, the
    // centre takes the old perturbation (0, 0), and the magnification stays "0.4".
    QTest::mouseClick(controls.juliaModeBox, Qt::LeftButton);
    QVERIFY(controls.juliaModeBox->isChecked());
    QCOMPARE(texts(), julia);
    QTest::mouseClick(controls.juliaModeBox, Qt::LeftButton);
    QVERIFY(!controls.juliaModeBox->isChecked());
    QCOMPARE(texts(), mandelbrot);

    // A record shown by the program sets the box without swapping.
    controls.juliaModeBox->setChecked(true);
    QCOMPARE(texts(), mandelbrot);
    controls.juliaModeBox->setChecked(false);
    QCOMPARE(texts(), mandelbrot);
}

void ParametersWindowTest::iterationTextDrivesTheOverflowList() {
    QComboBox* overflow = controls.overflowRuleBox;
    // Each step gives the text set, the text the edit then shows, whether the overflow list is
    // enabled, and its third item.
    const struct {
        const char* typed;
        const char* shown;
        bool enabled;
        const char* third;
    } steps[] = {
        {"16001", "16001", true, "Divide by 2"}, {"16000", "16000", false, "Divide by 2"},
        {"64000", "64000", true, "Divide by 5"}, {"-5", "0", false, "Divide by 5"},
        {"50000", "50000", true, "Divide by 4"}, {"abc", "abc", false, "Divide by 4"},
        {"", "", false, "Divide by 4"},
    };
    for (const auto& step : steps) {
        controls.iterationsEdit->setText(QString::fromLatin1(step.typed));
        QCOMPARE(controls.iterationsEdit->text(), QString::fromLatin1(step.shown));
        QCOMPARE(overflow->isEnabled(), step.enabled);
        QCOMPARE(overflow->itemText(2), QString::fromLatin1(step.third));
        // The third item is renamed in place, never added, so the list keeps four items.
        QCOMPARE(overflow->count(), 4);
    }
}

void ParametersWindowTest::spinEditStepsWithinLimits() {
    SpinEdit spin;
    // Counts textChanged, to show that a step which changes nothing emits nothing.
    QSignalSpy changes(&spin, &SpinEdit::textChanged);
    QLineEdit* edit = spin.lineEdit();

    // Steps are 10 and capped at 4000: 3985 goes to 3995, then to 4000, and the click at 4000
    // leaves the text unchanged.
    spin.setText(QStringLiteral("3985"));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(spin.text(), QStringLiteral("3995"));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(spin.text(), QStringLiteral("4000"));
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    QCOMPARE(spin.text(), QStringLiteral("4000"));
    QCOMPARE(changes.count(), 3); // the program's text and two real steps

    // Going down, the floor is 10: 25 goes to 15, then to 10, and stays at 10.
    spin.setText(QStringLiteral("25"));
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    QCOMPARE(spin.text(), QStringLiteral("15"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(spin.text(), QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(spin.text(), QStringLiteral("10"));

    // A text out of range steps back into it; a text that is no number steps from the minimum.
    spin.setText(QStringLiteral("25000"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(spin.text(), QStringLiteral("4000"));
    // A text that is no number counts as the minimum 10, so one step up gives 20.
    spin.setText(QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(spin.text(), QStringLiteral("20"));

    // Only digits are typed.
    spin.setText(QString());
    // Letters, '-', space and '.' are dropped as they are typed; only the digits remain.
    QTest::keyClicks(edit, QStringLiteral("1a2-3 .4e"));
    QCOMPARE(spin.text(), QStringLiteral("1234"));
}

void ParametersWindowTest::spinEditClampsOnlyWhenTheUserLeaves() {
    ShowAndActivate();
    SpinEdit* width = controls.widthEdit;

    // setText alone does not clamp; clamping waits for the focus-out that Leave produces.
    width->setText(QStringLiteral("25000")); // a record's text stays as it is
    QCOMPARE(width->text(), QStringLiteral("25000"));

    const struct {
        const char* typed;
        const char* afterLeaving;
    } cases[] = {
        {"5000", "4000"}, {"5", "10"}, {"99999999999", "4000"}, {"-20", "10"},
        {"", ""},         {"x", "x"},  {"640", "640"},
    };
    for (const auto& c : cases) {
        width->setText(QString::fromLatin1(c.typed));
        Leave(width->lineEdit());
        QCOMPARE(width->text(), QString::fromLatin1(c.afterLeaving));
    }
}

// Every text of a record goes into its own control and comes back out unchanged, also texts
// that are none of a list's items; showing a Julia record swaps nothing.
void ParametersWindowTest::recordShownAndReadBack() {
    // Starting from StartingRecord(""), nearly every field is overwritten. Values such as "My own"
    // are none of their combo's items.
    FractalRecord record = StartingRecord("");
    record.Name = "Round trip";
    record.CenterR = "-1.25";
    record.CenterI = "0.125";
    record.Magnific = "3e2";
    record.Optimiz = "Turbo";
    record.Iteract = "20000";
    record.Over16000 = "Divide by 2";
    record.Width = "321";
    record.Height = "123";
    record.Aspect = "1.5";
    record.Priority = "My own";
    record.Julia = 1;
    record.Colors = "Sunset";
    record.BailoutText = "16";
    record.PertR = "0.25";
    record.PertI = "-0.5";
    record.ColorsBy = "Internal mod";
    record.Formula = "Z<-Z^8+C^2";
    // The record's CR LF shows as a single line break in the edit (checked below). recordComments
    // gives back the CR LF form.
    record.Comments = "two\r\nlines";

    window->showRecord(record);
    // Every parameter text read back from the controls must equal the record's own texts.
    QVERIFY(window->parameterTexts() == TextsFromRecord(record));
    QCOMPARE(window->recordName(), std::string("Round trip"));
    QCOMPARE(controls.commentsEdit->toPlainText(), QStringLiteral("two\nlines"));
    QVERIFY(controls.juliaModeBox->isChecked());
    // The centre keeps the record's value even though Julia is set, because showing a record does
    // not swap.
    QCOMPARE(controls.centreRealEdit->text(), QStringLiteral("-1.25"));
    // The record's width and height match no preset, and "Custom" stays selected.
    QCOMPARE(controls.sizePresetList->currentRow(), 0);

    window->showNameAndComments("Other", "one\r\ntwo");
    QCOMPARE(window->recordName(), std::string("Other"));
    QCOMPARE(window->recordComments(), std::string("one\r\ntwo"));
}

// Record texts are Windows-1252: the euro sign is 0x80; what the code page cannot hold is "?".
void ParametersWindowTest::recordTextsAreWindows1252() {
    controls.nameEdit->setText(QStringLiteral("Caf\u00E9 \u20AC \u03A9mega"));
    // 'é' maps to 0xE9 and '€' to 0x80. 'Ω' has no place in the code page and becomes '?'.
    QCOMPARE(window->recordName(), std::string("Caf\xE9 \x80 ?mega"));
    window->showNameAndComments("Caf\xE9 \x80 \x93q\x94", "\x80");
    // Going the other way, the bytes 0x93 and 0x94 become the curly quotes U+201C and U+201D.
    QCOMPARE(controls.nameEdit->text(), QStringLiteral("Caf\u00E9 \u20AC \u201Cq\u201D"));
    QCOMPARE(controls.commentsEdit->toPlainText(), QStringLiteral("\u20AC"));
}

// Only the texts the range handling changed are written back.
void ParametersWindowTest::correctedTextsShownInTheirEdits() {
    ParameterTexts typed = window->parameterTexts();
    typed.Iterations = "70000";
    typed.Bailout = "0.5";
    // typed is what the user entered and taken is what the range handling kept. Only iterations
    // and bailout differ.
    ParameterTexts taken = typed;
    taken.Iterations = "64000";
    taken.Bailout = std::string("1"); // not = "1": GCC 12 warns falsely of an overlap (-Wrestrict)
    controls.iterationsEdit->setText(QStringLiteral("70000"));
    controls.bailoutEdit->setText(QStringLiteral("0.5"));
    controls.widthEdit->setText(QStringLiteral("typed by hand"));
    // The width is equal in both sets, so its edit keeps the hand-typed text. That shows fields
    // which were not corrected are not written back.
    typed.Width = taken.Width = "256";

    window->showCorrectedTexts(typed, taken);
    QCOMPARE(controls.iterationsEdit->text(), QStringLiteral("64000"));
    // Writing "64000" into the iterations edit also renames the overflow list's third item, as a
    // typed 64000 does in iterationTextDrivesTheOverflowList.
    QCOMPARE(controls.overflowRuleBox->itemText(2), QStringLiteral("Divide by 5"));
    QCOMPARE(controls.bailoutEdit->text(), QStringLiteral("1"));
    QCOMPARE(controls.widthEdit->text(), QStringLiteral("typed by hand"));
}

// The heading row is no row of the grid: it stays while the rows scroll. Choosing a value or
// typing to find one does not move the grid sideways.
void ParametersWindowTest::gridHeadingStaysAndFieldColumnStaysInSight() {
    // Switching to the grid's tab before showing the window makes the grid visible and laid out,
    // so its scroll bars and header have real geometry.
    controls.pageTabs->setCurrentIndex(3);
    ShowAndActivate();
    QTableWidget* grid = controls.listEntryGrid;
    QVERIFY(grid->horizontalHeader()->isVisible());
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    // Twenty rows of 16 pixels are expected to overflow the viewport, so the bottom of the scroll
    // range is above 0.
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QVERIFY(grid->horizontalHeader()->isVisible());
    // The header sits above the viewport, outside the rows that scroll.
    QVERIFY(grid->horizontalHeader()->geometry().top() < grid->viewport()->geometry().top());

    FractalRecord record = StartingRecord("stamp");
    record.Name = "Wide";
    window->showInGrid(record);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Wide"));
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(3, 1)).center());
    QCOMPARE(grid->currentColumn(), 1);
    QTest::keyClicks(grid, QStringLiteral("Hi"));
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    // Even with the 2048-pixel value column current, typing and moving do not scroll sideways.
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    // The grid's own scroll bar still moves it.
    grid->horizontalScrollBar()->setValue(40);
    QCOMPARE(grid->horizontalScrollBar()->value(), 40);
}

void ParametersWindowTest::commentLimitedTo255Characters() {
    ShowAndActivate();
    QPlainTextEdit* comment = controls.commentsEdit;
    // 100 'a's followed by 150 'b's make 250 characters, which leaves room for 5 more.
    const QString start = QString(100, QLatin1Char('a')) + QString(150, QLatin1Char('b'));
    comment->setPlainText(start);
    comment->setFocus();

    // A paste in the middle keeps what was there and takes only what fits.
    QTextCursor cursor = comment->textCursor();
    cursor.setPosition(100);
    comment->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    // Only "01234" fits at position 100, giving 250 + 5 = 255 characters, and the 'b's after it
    // are kept.
    comment->paste();
    QCOMPARE(comment->toPlainText(), QString(100, QLatin1Char('a')) + QStringLiteral("01234") +
                                         QString(150, QLatin1Char('b')));

    // Typing into a full comment changes nothing.
    QTest::keyClicks(comment, QStringLiteral("xyz"));
    QCOMPARE(comment->toPlainText().size(), 255);
    QVERIFY(!comment->toPlainText().contains(QLatin1Char('x')));

    // A text written by the program is cut as well.
    comment->setPlainText(QString(300, QLatin1Char('z')));
    QCOMPARE(comment->toPlainText(), QString(255, QLatin1Char('z')));
}

void ParametersWindowTest::comboTextShownAsTyped() {
    ParametersWindow::setComboText(controls.paletteBox, QStringLiteral("Sunset"));
    QCOMPARE(controls.paletteBox->currentText(), QStringLiteral("Sunset"));
    QCOMPARE(controls.paletteBox->itemText(controls.paletteBox->currentIndex()),
             QStringLiteral("Sunset"));
    // Not among the items (the match is case-sensitive): shown as it is, no item added.
    ParametersWindow::setComboText(controls.paletteBox, QStringLiteral("sunset"));
    QCOMPARE(controls.paletteBox->currentText(), QStringLiteral("sunset"));
    // Still 19, the count of palettes listed in createdWithListsAndGrid.
    QCOMPARE(controls.paletteBox->count(), 19);
    ParametersWindow::setComboText(controls.overflowRuleBox, QStringLiteral("Div 7"));
    QCOMPARE(controls.overflowRuleBox->currentText(), QStringLiteral("Div 7"));

    // The list of entries is not editable: only its items can be chosen.
    controls.listEntryBox->addItem(QStringLiteral("Mand001"));
    ParametersWindow::setComboText(controls.listEntryBox, QStringLiteral("Mand001"));
    QCOMPARE(controls.listEntryBox->currentIndex(), 1);
    ParametersWindow::setComboText(controls.listEntryBox, QStringLiteral("Unknown"));
    // A text that is not among the items of a non-editable list changes nothing, so index 1 stays.
    QCOMPARE(controls.listEntryBox->currentIndex(), 1);
}

// QTEST_MAIN runs each private slot, with init and cleanup around each one. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ParametersWindowTest)
#include "ParametersWindowTest.moc"
