// The main window with its Parameters window: drawings run to their end from the event loop,
// pause, stop, the list and its generated names, the intake's messages, the status bar.
#include "gui/MainWindow.h"
#include "core/files/RecordFile.h"
#include "gui/RecordText.h"
#include "gui/StatusBarTexts.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/ProgressGauge.h"
#include "gui/widgets/RecordGrid.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/RecordFieldText.h"
#include "tests/support/ShownMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Returns false at the first pixel that is not White, so an image with no pixels counts as all
// white; the tests use it to tell whether anything has been painted yet.
bool AllWhite(const ImageBuffer& image) {
    for (const Color c : image.Pixels())
        if (c != White) return false;
    return true;
}

} // namespace

// Each test slot gets a new main window from init, and cleanup destroys it, so no drawing, list
// entry or prompt carries over from one slot to the next. The pointers and control sets below
// point into that window and are replaced in every init.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Owns the main window, the Parameters window and the scripted prompts. The raw pointers below
    // point into it and are valid only between init and cleanup.
    std::unique_ptr<ShownMainWindow> shown;
    // Records every prompt the window shows, with its text, kind and buttons. Its answers list
    // supplies the replies; the cancelled speed test sets it to Cancel.
    ScriptedPrompts* prompts = nullptr;
    MainWindow* form = nullptr;
    MainWindowControls formControls{}; // the main window's, found by name
    ParametersWindow* parameters = nullptr;
    ParametersControls controls{}; // the Parameters window's, found by name

    // Finds a Parameters edit by its object name so the data-driven test can name the edit in a
    // table row. qFatal ends the whole run when the name is not found, so a renamed edit fails at
    // once instead of dereferencing null.
    QLineEdit* Edit(const char* name) {
        auto* edit = parameters->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!edit) qFatal("no edit %s", name);
        return edit;
    }

private slots:
    // The start-up sequence without its first drawing, with a small picture.
    void init() {
        // The window is created first because every pointer and control set below is taken from
        // it, and ControlsOf can only find widgets that already exist.
        shown = std::make_unique<ShownMainWindow>();
        prompts = &shown->prompts;
        form = &shown->form;
        formControls = ControlsOf(form);
        parameters = &shown->parameters;
        controls = ControlsOf(parameters);
        // A 64 by 64 picture keeps drawings short. Many checks depend on it: the stored Width text
        // "64", the picture view's 64 by 64 size, and the sampled pixel (63, 40).
        shown->UseSquarePicture(64);
    }
    // Destroying the window here means the next init starts again from the starting record with an
    // empty list.
    void cleanup() { shown.reset(); }

    void startsWithTheStartingRecord() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Quintara 1.5"));
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("None"));
        QCOMPARE(formControls.elapsedTimeLabel->text(), QStringLiteral("0.00.00"));
        QCOMPARE(form->document().CurrentIndex, 0);
        // int{...} turns the record field into an int so QCOMPARE compares two values of the same
        // type; the same pattern is used for every RunState and Julia check below.
        QCOMPARE(int{form->document().FractalList[0].RunState}, 4);
        // The stored Time text ends with the elapsed time in the same "0.00.00" form as the
        // status-bar label.
        QVERIFY(Text(form->document().CurrentFractal.Time).endsWith(QStringLiteral(" 0.00.00")));
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Mand000"));
        QCOMPARE(controls.listEntryBox->itemText(0), QStringLiteral("Default"));
        QVERIFY(formControls.autoHideAction->isChecked());
        QVERIFY(formControls.openAction->isEnabled());
        QCOMPARE(formControls.startAction->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(formControls.pauseAction->shortcut(), QKeySequence(Qt::Key_F3));
    }

    // The first store names the new entry "Mand001"; item 0 takes the name that nameEdit showed
    // until then. The Parameters window is hidden while the drawing runs.
    void defaultDrawingIsStoredAsMand001() {
        // The text typed here becomes entry 0's name when the drawing is stored, while the new
        // entry gets a generated name.
        controls.nameEdit->setText(QStringLiteral("My start"));
        // The start takes effect at once: the checks that follow run before the event loop has
        // drawn anything, so the gauge is still at 0 and the Parameters window is already hidden.
        form->startOrStop();
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("On Course"));
        QCOMPARE(formControls.startAction->text(), QStringLiteral("&Stop"));
        QCOMPARE(formControls.elapsedTimeLabel->text(), QStringLiteral("0.00.00"));
        QCOMPARE(formControls.progressGauge->percentShaded(), 0);
        QVERIFY(parameters->isHidden());
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it waits, and the drawing only
        // advances inside the event loop, so without this wait the drawing would never finish.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);

        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Done"));
        QCOMPARE(formControls.startAction->text(), QStringLiteral("&Start"));
        QCOMPARE(formControls.progressGauge->percentShaded(), 100);
        QVERIFY(!parameters->isHidden());
        // The palette table is empty once a drawing has ended. While a drawing runs it is filled,
        // as the out-of-range test shows with 16100 entries.
        QVERIFY(form->document().PaletteTable.empty());
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(controls.listEntryBox->count(), 2);
        QCOMPARE(controls.listEntryBox->itemText(0), QStringLiteral("My start"));
        QCOMPARE(controls.listEntryBox->itemText(1), QStringLiteral("Mand001"));
        QCOMPARE(controls.listEntryBox->currentIndex(), 1);
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->document().FractalList[1].Width), QStringLiteral("64"));
        QCOMPARE(int{form->document().FractalList[1].RunState}, 3);
        QCOMPARE(int{form->document().CurrentFractal.RunState}, 3);
        // The stored entry's Time text ends with whatever the status bar showed at the end, so the
        // two stay in step without knowing how long the drawing took.
        QVERIFY(Text(form->document().FractalList[1].Time)
                    .endsWith(QLatin1Char(' ') + formControls.elapsedTimeLabel->text()));
        QVERIFY(prompts->shown.empty());
        // The finished picture is on screen.
        QCOMPARE(formControls.pictureView->size(), QSize(64, 64));
        QVERIFY(!AllWhite(form->document().ImageBitmap));
        // grab() renders the view as it appears on screen. This local `shown` hides the member of
        // the same name for the rest of the slot.
        const QImage shown = formControls.pictureView->grab().toImage();
        for (const QPoint p : {QPoint(32, 32), QPoint(0, 0), QPoint(63, 40)}) {
            const Color c = form->document().ImageBitmap.Get(p.x(), p.y());
            // Masking both values with 0xFFFFFF drops the alpha byte, so only red, green and blue
            // are compared between the bitmap and the screen.
            QCOMPARE(shown.pixel(p) & 0xFFFFFF, qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF);
        }
    }

    void juliaDrawingIsStoredAsJulia002() {
        // The first finished drawing fills slot 1, so the Julia drawing lands in slot 2. The
        // number in a generated name follows the slot, while the prefix follows the kind.
        DrawToTheEnd(*form);
        controls.juliaModeBox->click(); // swaps centre and perturbation
        DrawToTheEnd(*form);
        QCOMPARE(form->document().CurrentIndex, 2);
        QCOMPARE(controls.listEntryBox->itemText(2), QStringLiteral("Julia002"));
        QCOMPARE(Text(form->document().FractalList[2].Name), QStringLiteral("Julia002"));
        QCOMPARE(int{form->document().FractalList[2].Julia}, 1);
        // After the swap the default centre's real part, -0.75, is the perturbation and the
        // centre's real part is 0.
        QCOMPARE(Text(form->document().FractalList[2].PertR), QStringLiteral("-0.75"));
        QCOMPARE(Text(form->document().FractalList[2].CenterR), QStringLiteral("0"));
    }

    // Each row names an edit by object name, the text typed into it, whether the prompt is a
    // Warning rather than an Error, and the exact message. The messages contain a bare carriage
    // return between their two parts.
    void badTextsShowTheirMessageAndDrawNothing_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("message");
        QTest::newRow("magnification")
            << "magnificationEdit"
            << "12a" << true << "Error in Magnitude field.\rDigit number 3";
        QTest::newRow("empty centre")
            << "centreImaginaryEdit"
            << "" << true << "Error in Imaginary Part of Center field.\rDigit number 1";
        // A non-integer in the iterations edit produces an Error with a differently worded
        // message, not a field Warning.
        QTest::newRow("not an integer")
            << "iterationsEdit"
            << "100.5" << false << "'100.5' is not a valid integer value";
    }
    void badTextsShowTheirMessageAndDrawNothing() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, warning);
        QFETCH(QString, message);
        // Edit takes a plain char pointer, so the fetched name is converted to Latin-1 for the
        // lookup.
        Edit(edit.toLatin1().constData())->setText(text);
        form->startOrStop();
        // Exactly one prompt is shown, and the start is abandoned. The run state stays "None", no
        // entry is stored and the Parameters window stays visible.
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text, message);
        QVERIFY(prompts->shown[0].kind ==
                (warning ? Prompts::Kind::Warning : Prompts::Kind::Error));
        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("None"));
        QCOMPARE(formControls.startAction->text(), QStringLiteral("&Start"));
        QCOMPARE(form->document().CurrentIndex, 0);
        QVERIFY(!parameters->isHidden());
    }

    void outOfRangeTextsAreCorrectedInTheirEdits() {
        // Each value lies outside its edit's range. Start writes the limit back into the edit:
        // 70000 becomes 64000, 5 becomes 20 and 0.5 becomes 1.
        controls.iterationsEdit->setText(QStringLiteral("70000"));
        controls.widthEdit->setText(QStringLiteral("5"));
        controls.bailoutEdit->setText(QStringLiteral("0.5"));
        form->startOrStop();
        QCOMPARE(controls.iterationsEdit->text(), QStringLiteral("64000"));
        QCOMPARE(controls.widthEdit->text(), QStringLiteral("20"));
        QCOMPARE(controls.bailoutEdit->text(), QStringLiteral("1"));
        // The corrected text, not the typed one, reaches both the current record and the engine's
        // iteration limit.
        QCOMPARE(Text(form->document().CurrentFractal.Iteract), QStringLiteral("64000"));
        QCOMPARE(form->document().engine.Values.IterLimit, 64000);
        QCOMPARE(form->document().PaletteTable.size(), std::size_t{16100});
        QCOMPARE(form->document().ImageBitmap.Width(), 20);
        QVERIFY(prompts->shown.empty());
        // A second start stops the running drawing, so the slot ends without waiting for it to
        // finish.
        form->startOrStop(); // Stop
        QVERIFY(!form->isDrawing());
    }

    // The corrected iteration text renames "Divide by N" before the list's text is taken in.
    void divisorFollowsTheCorrectedIterations() {
        controls.iterationsEdit->setText(QStringLiteral("100000"));
        // Choosing index 2 shows "Divide by 7" for the typed 100000 iterations. After the
        // correction to 64000 at start, the same item reads "Divide by 5".
        controls.overflowRuleBox->setCurrentIndex(2);
        QCOMPARE(controls.overflowRuleBox->currentText(), QStringLiteral("Divide by 7"));
        form->startOrStop();
        QCOMPARE(controls.overflowRuleBox->currentText(), QStringLiteral("Divide by 5"));
        QCOMPARE(Text(form->document().CurrentFractal.Over16000), QStringLiteral("Divide by 5"));
        form->startOrStop(); // Stop
        // The stop stores entry 1, and the stored rule text is the renamed one.
        QCOMPARE(Text(form->document().FractalList[1].Over16000), QStringLiteral("Divide by 5"));
    }

    void unknownPaletteIsReportedAndStandardUsed() {
        // "Purple" is not a known palette. The drawing still runs to its end after a single
        // prompt, and the record keeps the typed name rather than the one actually used.
        controls.paletteBox->setEditText(QStringLiteral("Purple"));
        DrawToTheEnd(*form);
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("Color type not identificated. I'll use Standard colors."));
        QCOMPARE(Text(form->document().FractalList[1].Colors), QStringLiteral("Purple"));
    }

    // Pause takes effect at the next progress update (here the one that follows the preview)
    // and holds the drawing there; Continue lets it finish.
    void pauseHoldsTheDrawingAndContinueFinishesIt() {
        // Pause straight after Start changes the action text and the label at once. The drawing
        // itself only stops at its next progress update, which is why the wait on
        // isWaitingWhilePaused follows.
        form->startOrStop();
        form->pauseOrContinue();
        QCOMPARE(formControls.pauseAction->text(), QStringLiteral("&Continue"));
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Paused"));
        QTRY_VERIFY_WITH_TIMEOUT(form->isWaitingWhilePaused(), DrawingTimeout);
        QVERIFY(form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Paused"));
        QCOMPARE(form->document().CurrentIndex, 0);
        // By the time the drawing is held, the preview has been painted into the bitmap and shown
        // in the view, as the sampled pixel at (10, 10) confirms.
        QVERIFY(!AllWhite(form->document().ImageBitmap)); // the preview was painted and shown
        const Color c = form->document().ImageBitmap.Get(10, 10);
        QCOMPARE(formControls.pictureView->grab().toImage().pixel(10, 10) & 0xFFFFFF,
                 qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF);
        // It holds there: pending events run no unit.
        const std::vector<Color> held = form->document().ImageBitmap.Pixels();
        // Runs every pending event once. If a drawing unit were still scheduled it would run here
        // and change the pixels saved in `held`.
        QCoreApplication::processEvents();
        QVERIFY(form->isWaitingWhilePaused());
        QVERIFY(form->document().ImageBitmap.Pixels() == held);

        // Continue restores "&Pause" and "On Course" at once. The entry is stored, moving
        // CurrentIndex to 1, only when the drawing reaches its end.
        form->pauseOrContinue();
        QCOMPARE(formControls.pauseAction->text(), QStringLiteral("&Pause"));
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("On Course"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Done"));
        QCOMPARE(form->document().CurrentIndex, 1);
    }

    // F2 and F3 typed while the Parameters window is active, in one of its edits.
    void shortcutsWorkFromTheParametersWindow() {
        // The Parameters window must really be active so the F2 key event starts from its edit,
        // not from the main window.
        parameters->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(parameters));
        controls.magnificationEdit->setFocus();
        QTest::keyClick(controls.magnificationEdit, Qt::Key_F2);
        QVERIFY(form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("On Course"));
        // Start hides the Parameters window, so focus may have moved. The next keys go to
        // whichever widget now has focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Paused"));
        // F2 on a paused drawing stops it, giving the label "Stopped" rather than "Done".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); // Stop
        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Stopped"));
    }

    // Start during a drawing stops it: the drawing is stored as it stands, marked "Stopped",
    // and the scan does nothing more.
    void stopStoresAStoppedEntry() {
        form->startOrStop();
        // With no events processed between the two calls, the stop comes before any drawing unit
        // has run, so the picture stays all white.
        form->startOrStop();
        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Stopped"));
        QCOMPARE(formControls.startAction->text(), QStringLiteral("&Start"));
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Mand001"));
        // Both the list entry and the current record hold RunState 2 after a stop, where a
        // finished drawing stores 3.
        QCOMPARE(int{form->document().FractalList[1].RunState}, 2);
        QCOMPARE(int{form->document().CurrentFractal.RunState}, 2);
        QVERIFY(form->document().PaletteTable.empty());
        QCoreApplication::processEvents();               // a unit still scheduled would run here
        QVERIFY(AllWhite(form->document().ImageBitmap)); // stopped before its first unit
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Stopped"));
    }

    // Stop while paused, and Pause with no drawing: the next Start is a Stop that stores the
    // parameters without drawing.
    void stopWhilePausedAndPauseWithoutDrawing() {
        // The pause must reach its wait before the stop, so the test covers stopping a drawing
        // that is actually held.
        form->startOrStop();
        form->pauseOrContinue();
        QTRY_VERIFY_WITH_TIMEOUT(form->isWaitingWhilePaused(), DrawingTimeout);
        form->startOrStop();
        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Stopped"));
        QCOMPARE(formControls.pauseAction->text(), QStringLiteral("&Pause"));
        QCOMPARE(int{form->document().FractalList[1].RunState}, 2);

        // Pause with no drawing still sets the label to "Paused". The Start that follows stores
        // entry 2 with the same run state as a stop.
        form->pauseOrContinue();
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Paused"));
        form->startOrStop();
        QVERIFY(!form->isDrawing());
        QCOMPARE(form->document().CurrentIndex, 2);
        QCOMPARE(int{form->document().FractalList[2].RunState}, 2);
    }

    void backgroundPriorityDrawingFinishes() {
        // Choosing the Background priority leaves the engine's TickInterval at 0.0. The drawing
        // still runs to its end and is stored in slot 1.
        controls.priorityBox->setEditText(QStringLiteral("Background"));
        DrawToTheEnd(*form);
        QCOMPARE(form->document().engine.TickInterval, 0.0);
        QCOMPARE(form->document().CurrentIndex, 1);
    }

    // Slot 1 is overwritten by the 1000th store; slots 2..999 keep their records and names.
    void storingPastEntry999WrapsTo1() {
        // Slots 1 to 999 are filled directly, without drawing. Each is a copy of entry 0 with its
        // generated Mand name and its own comment, so an overwrite shows up as a missing "entry
        // N".
        for (int i = 1; i <= 999; ++i) {
            QVERIFY(form->document().FractalList.Allocate(i));
            form->document().FractalList[i] = form->document().FractalList[0];
            form->document().FractalList[i].Name = FractalList::GeneratedName(false, i);
            form->document().FractalList[i].Comments = "entry " + std::to_string(i);
        }
        // The window is made to show slot 999 as current, with a matching name and comment.
        // SyncListFromWindow then rebuilds the list box, giving 1000 items with slot 0.
        form->document().CurrentIndex = 999;
        controls.nameEdit->setText(QStringLiteral("Mand999"));
        controls.commentsEdit->setPlainText(QStringLiteral("entry 999"));
        form->document().SyncListFromWindow();
        QCOMPARE(controls.listEntryBox->count(), 1000);

        // A changed centre makes the newly stored record distinguishable from the copies already
        // in the slots.
        form->document().CurrentFractal.CenterR = "0.125";
        // A store past slot 999 goes to slot 1. The new record gets slot 1's generated name and an
        // empty comment, while slots 2 to 999 and the list box's item count stay as they were.
        form->document().StoreCurrentFractal();
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->document().FractalList[1].CenterR), QStringLiteral("0.125"));
        QCOMPARE(Text(form->document().FractalList[1].Comments), QString());
        QCOMPARE(Text(form->document().FractalList[2].Name), QStringLiteral("Mand002"));
        QCOMPARE(Text(form->document().FractalList[2].Comments), QStringLiteral("entry 2"));
        QCOMPARE(Text(form->document().FractalList[999].Name), QStringLiteral("Mand999"));
        QCOMPARE(Text(form->document().FractalList[999].Comments), QStringLiteral("entry 999"));
        QCOMPARE(controls.listEntryBox->count(), 1000);
        QCOMPARE(controls.listEntryBox->itemText(1), QStringLiteral("Mand001"));
        QCOMPARE(controls.listEntryBox->itemText(2), QStringLiteral("Mand002"));
        QCOMPARE(controls.listEntryBox->currentIndex(), 1);
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Mand001"));
    }

    // A store that finds no memory leaves the entry that was current in place, and the window
    // shows its name and comment again.
    void failedStoreKeepsTheCurrentEntry() {
        controls.nameEdit->setText(QStringLiteral("Keep me"));
        controls.commentsEdit->setPlainText(QStringLiteral("my comment"));
        // Makes the next slot allocation fail, so StoreCurrentFractal cannot reserve slot 1.
        form->document().FractalList.SimulateAllocationFailure(true);
        form->document().StoreCurrentFractal();
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text, QStringLiteral("Not enough memory to store this fractal"));
        // After the failure the current index stays 0, slot 1 stays empty and the list box keeps
        // its single item. Entry 0 still takes the name typed in the window.
        QCOMPARE(form->document().CurrentIndex, 0);
        QVERIFY(!form->document().FractalList.Filled(1));
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Keep me"));
        QCOMPARE(controls.commentsEdit->toPlainText(), QStringLiteral("my comment"));
        QCOMPARE(Text(form->document().FractalList[0].Name), QStringLiteral("Keep me"));
        QCOMPARE(controls.listEntryBox->count(), 1);
    }

    // The List page shows an entry no later than the current one, and makes it the current
    // fractal; the user's choice reaches the main window through the Parameters window.
    void listSelectionClampedToCurrentEntry() {
        MainWindow& main = *form;
        ParametersWindow* window = parameters;
        // Three entries are written by hand. Entry 2 is a Julia entry with its generated Julia
        // name, each centre text is the entry's number, and the comments are long and contain
        // CR-LF, so the grid's handling of both can be checked.
        for (int entry = 1; entry <= 3; ++entry) {
            QVERIFY(main.document().FractalList.Allocate(entry));
            FractalRecord record = main.document().FractalList[0];
            record.Name = FractalList::GeneratedName(entry == 2, entry);
            record.CenterR = std::to_string(entry);
            record.Julia = entry == 2 ? 1 : 0;
            record.RunState = 3;
            record.Comments = std::string(200, 'c') + "\r\nend";
            main.document().FractalList[entry] = record;
            // The entries bypass the store, so their names are added to the list box by hand to
            // keep its items and the slots in step.
            controls.listEntryBox->addItem(FromRecordText(record.Name.Get()));
        }
        // With entry 2 current, entry 3 exists but lies beyond the current entry.
        main.document().CurrentIndex = 2;
        QTableWidget* grid = controls.listEntryGrid;

        // Selecting entry 3 is clamped back to 2, and entry 2 becomes the current fractal.
        controls.listEntryBox->setCurrentIndex(3);
        main.document().showListEntry(window->currentListEntry());
        QCOMPARE(controls.listEntryBox->currentIndex(), 2);
        QVERIFY(main.document().CurrentFractal == main.document().FractalList[2]);
        // In the grid's value column, row 0 shows the name, row 11 shows the Julia flag as "True"
        // or "False", and row 18 shows the comments with the line break turned into a space.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Julia002"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("2"));
        QCOMPARE(grid->item(11, 1)->text(), QStringLiteral("True"));
        QCOMPARE(grid->item(18, 1)->text(),
                 QString(200, QLatin1Char('c')) + QStringLiteral(" end"));
        QCOMPARE(grid->item(19, 1)->text(),
                 FromRecordText(main.document().FractalList[2].Time.Get()));

        // The user's choice of an earlier entry.
        controls.listEntryBox->setCurrentIndex(1);
        // QComboBox emits activated only for user interaction, not from setCurrentIndex, so the
        // signal is emitted here to stand for the user's choice.
        emit controls.listEntryBox->activated(1);
        QVERIFY(main.document().CurrentFractal == main.document().FractalList[1]);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Mand001"));
        QCOMPARE(grid->item(11, 1)->text(), QStringLiteral("False"));
        QCOMPARE(grid->item(5, 1)->text(), QStringLiteral("100"));

        // No selection (index -1) is also brought back to the current entry, 2.
        controls.listEntryBox->setCurrentIndex(-1);
        main.document().showListEntry(window->currentListEntry());
        QCOMPARE(controls.listEntryBox->currentIndex(), 2);
    }

    void gaugePercentRoundsHalfToEven() {
        // Exact halves go to the even neighbour: 12.5 becomes 12, 37.5 becomes 38 and 62.5 becomes
        // 62.
        QCOMPARE(GaugePercent(1, 8), 12);  // 12.5
        QCOMPARE(GaugePercent(3, 8), 38);  // 37.5
        QCOMPARE(GaugePercent(5, 8), 62);  // 62.5
        // 4 of 292 is about 1.37 percent, which rounds to 1.
        QCOMPARE(GaugePercent(4, 292), 1); // the preview of a 256-pixel image
        QCOMPARE(GaugePercent(292, 292), 100);
        // A total of zero returns 0 instead of dividing by zero.
        QCOMPARE(GaugePercent(7, 0), 0); // no drawing has passed its intake yet
    }

    void elapsedTimeFollowsTheLongTimeFormat() {
        using std::chrono::milliseconds;
        // Copies the current default locale. It is restored before the comparisons, because a
        // failing QCOMPARE returns from the slot and would otherwise leave the Finnish or US
        // default in place.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // 3 h 4 min 5.99 s gives "3.04.05": the fraction of a second is dropped, not rounded up,
        // and the hour has no leading zero.
        const QString finnish = ElapsedText(milliseconds(3 * 3600000 + 4 * 60000 + 5990));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString american = ElapsedText(milliseconds(12000));
        QLocale::setDefault(saved);
        QCOMPARE(finnish, QStringLiteral("3.04.05"));
        QCOMPARE(american, QStringLiteral("0:00:12")); // no day half, no time zone
    }

    void startingFractalFile() {
        QTemporaryDir dir;
        FractalRecord record = form->document().CurrentFractal;
        record.Name = "From file";
        record.Magnific = "3";
        // The record with the changed name and magnification, serialised to a record's bytes.
        const auto bytes = record.ToBytes();
        // Writes the first FractalRecord::Size bytes of the record, then resizes the data to the
        // requested length. A shorter length cuts the record off; a longer one pads it with zero
        // bytes.
        const auto write = [&](const QString& name, qsizetype size) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray data(reinterpret_cast<const char*>(bytes.data()), FractalRecord::Size);
            data.resize(size, '\0');
            file.write(data);
        };
        write(QStringLiteral("short.mnd"), 1000);
        write(QStringLiteral("long.mnd"), 1500);
        write(QStringLiteral("whole.mnd"), FractalRecord::Size);

        // Only a fractal file is taken: anything else leaves the default values.
        for (const char* name : {"missing.mnd", "short.mnd", "long.mnd"})
            QVERIFY(!form->document().readStartingFractal(dir.filePath(QString::fromLatin1(name))));
        // Neither the missing file nor the two files of other lengths changed the current record,
        // which still has the default name.
        QCOMPARE(Text(form->document().CurrentFractal.Name), QStringLiteral("Mand000"));
        QVERIFY(form->document().readStartingFractal(dir.filePath(QStringLiteral("whole.mnd"))));
        QCOMPARE(Text(form->document().CurrentFractal.Name), QStringLiteral("From file"));
        // readStartingFractal changes only the record. The edits show its magnification after
        // ShowRecordInWindow copies it into the window.
        form->document().ShowRecordInWindow();
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral("3"));
    }

    // A list file adds its records under generated names, as Add List does, and draws nothing.
    void listFileIsAddedUnderGeneratedNames() {
        QTemporaryDir dir;
        FractalRecord mandel = StartingRecord("stamp");
        // The file's own name and comment are not kept: the added entries get generated names by
        // slot and kind, and empty comments.
        mandel.Name = "Kept?";
        mandel.Comments = "from the file";
        mandel.Magnific = "7";
        FractalRecord julia = mandel;
        julia.Julia = 1;
        // ListBytes writes the two records in list-file form. The 500 zero bytes appended after
        // them are less than a whole record.
        std::vector<std::uint8_t> bytes = ListBytes(std::vector<FractalRecord>{mandel, julia});
        bytes.resize(bytes.size() + 500, 0); // a part-record tail is ignored
        QFile file(dir.filePath(QStringLiteral("two.mnl")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();

        // Returns the number of records added. The last one added becomes current, and the list
        // box and name edit show it.
        QCOMPARE(form->addListFile(file.fileName()), 2);
        QCOMPARE(form->document().CurrentIndex, 2);
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->document().FractalList[2].Name), QStringLiteral("Julia002"));
        QCOMPARE(Text(form->document().FractalList[2].Comments), QString());
        // Fields other than the name and comments, such as the magnification, come from the file.
        QCOMPARE(Text(form->document().FractalList[2].Magnific), QStringLiteral("7"));
        QCOMPARE(controls.listEntryBox->currentText(), QStringLiteral("Julia002"));
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Julia002"));
        QVERIFY(!form->isDrawing());
        // A missing file adds nothing, returns 0 and leaves the current entry where it was.
        QCOMPARE(form->addListFile(dir.filePath(QStringLiteral("missing.mnl"))), 0);
        QCOMPARE(form->document().CurrentIndex, 2);
    }

    // Cancel in the question: nothing is measured and nothing changes.
    void speedTestCancelledInItsQuestion() {
        // The first question is answered with Cancel.
        prompts->answers = {Prompts::Answer::Cancel};
        // testSpeed first asks an OK/Cancel Warning question. After Cancel, no busy cursor remains
        // and the action stays enabled.
        form->testSpeed();
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text, QStringLiteral("Test will take a few of seconds"));
        QVERIFY(prompts->shown[0].kind == Prompts::Kind::Warning);
        QVERIFY(prompts->shown[0].buttons == Prompts::Buttons::OkCancel);
        QVERIFY(!form->isTestingSpeed());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(formControls.testSpeedAction->isEnabled());
    }

    // The loop runs off the window's thread: the window goes on handling events (the waits
    // below need that) under the busy pointer until the figure is shown.
    void speedTestShowsItsFigure() {
        QVERIFY(formControls.testSpeedAction->isEnabled());
        // Shortens the measured run so the test finishes quickly.
        form->speedTestSeconds = 0.05;
        form->testSpeed();
        // testSpeed returns while the measurement is still running, with the busy cursor set and
        // the action disabled until the result is shown.
        QVERIFY(form->isTestingSpeed());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(!formControls.testSpeedAction->isEnabled());
        // The two prompts are the question and the Information prompt with the figure. The wait
        // ends when the second one appears.
        QTRY_COMPARE_WITH_TIMEOUT(prompts->shown.size(), std::size_t{2}, DrawingTimeout);

        QVERIFY(!form->isTestingSpeed());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(formControls.testSpeedAction->isEnabled());
        QVERIFY(prompts->shown[1].kind == Prompts::Kind::Information);
        // The pattern is anchored at both ends, so the prompt's text must be exactly the label
        // followed by digits.
        const QRegularExpressionMatch figure =
            QRegularExpression(QStringLiteral("^Iteractions for second:(\\d+)$"))
                .match(prompts->shown[1].text);
        QVERIFY2(figure.hasMatch(), qPrintable(prompts->shown[1].text));
        // At least one call of 50000 iterations within a tenth of a second or so.
        QVERIFY(figure.captured(1).toLongLong() >= 50000);
    }

    // A drawing that is running or paused while the test runs ends with the picture it has
    // without the test, and keeps its working values.
    void speedTestLeavesADrawingAlone_data() {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void speedTestLeavesADrawingAlone() {
        QFETCH(bool, paused);
        controls.formulaBox->setCurrentIndex(1); // z^3: the test measures it too
        // The reference run: the picture and working values of a drawing made with no speed test
        // running.
        DrawToTheEnd(*form);
        const std::vector<Color> alone = form->document().ImageBitmap.Pixels();
        const WorkingValues values = form->document().engine.Values;

        // The same drawing is started again, optionally paused, and the speed test is run while it
        // is in progress.
        form->startOrStop();
        if (paused) form->pauseOrContinue();
        form->speedTestSeconds = 0.2;
        form->testSpeed();
        QTRY_COMPARE_WITH_TIMEOUT(prompts->shown.size(), std::size_t{2}, DrawingTimeout);
        // A paused drawing is still drawing after the test's result. Continue lets it finish.
        if (paused) {
            QVERIFY(form->isDrawing());
            form->pauseOrContinue();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Done"));
        // Identical pixels and working values show that the speed test ran without disturbing the
        // drawing's engine.
        QVERIFY(form->document().ImageBitmap.Pixels() == alone);
        QCOMPARE(form->document().engine.Values.ColorCount, values.ColorCount);
        QCOMPARE(form->document().engine.Values.IterLimit, values.IterLimit);
        QVERIFY(form->document().engine.Values.FormulaKind == FormulaPower::Cube);
    }

    // Start brings the Width and Height texts into 20..20000 before it sizes the picture; the
    // picture's own floor is lower, 10, and its ceiling the same 20000.
    void pictureSizeIsClamped() {
        // Each case gives the requested width and height and the size the bitmap is expected to
        // have. 5 becomes 10 and 25000 becomes 20000; 0 and -3 both become 10; 19 is kept,
        // although Start would raise a 19 in the Width edit to 20.
        const struct {
            int width, height, expectedWidth, expectedHeight;
        } cases[] = {
            {5, 25000, 10, 20000},
            {0, -3, 10, 10},
            {10, 11, 10, 11},
            {19, 20000, 19, 20000},
        };
        for (const auto& c : cases) {
            QVERIFY(form->setImageSize(c.width, c.height));
            QCOMPARE(form->document().ImageBitmap.Width(), c.expectedWidth);
            QCOMPARE(form->document().ImageBitmap.Height(), c.expectedHeight);
        }
        // Puts the picture back to 64 by 64; setImageSize returns true again.
        QVERIFY(form->setImageSize(64, 64));
    }

    // A small picture is centred in the scroll box, a large one shown from its top-left corner
    // with scroll bars; without the status bar the picture panel takes the whole height.
    void pictureLayout() {
        // A fixed window size makes the viewport's size the same on every run.
        form->resize(373, 413);
        QVERIFY(form->setImageSize(64, 64));
        const QSize view = formControls.pictureScrollArea->viewport()->size();
        QCOMPARE(formControls.pictureView->size(), QSize(64, 64));
        // The picture is centred to within one pixel, since an odd leftover space cannot be split
        // evenly between the two sides.
        QVERIFY(qAbs(2 * formControls.pictureView->x() + 64 - view.width()) <= 1);
        QVERIFY(qAbs(2 * formControls.pictureView->y() + 64 - view.height()) <= 1);

        // A 1000 by 1000 picture is larger than the viewport, so it sits at the origin and the
        // scroll bars can move.
        QVERIFY(form->setImageSize(1000, 1000));
        QCOMPARE(formControls.pictureView->pos(), QPoint(0, 0));
        QVERIFY(formControls.pictureScrollArea->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(formControls.pictureScrollArea->verticalScrollBar()->singleStep(), 10);

        const int clientHeight = form->centralWidget()->height();
        // While the status panel is shown, the picture panel is 23 pixels shorter than the client
        // area. After it is hidden, layOutClientArea gives the panel the full height and the
        // scroll area 4 pixels less.
        QCOMPARE(formControls.picturePanel->height(), clientHeight - 23);
        formControls.statusPanel->hide();
        form->layOutClientArea();
        QCOMPARE(formControls.picturePanel->height(), clientHeight);
        QCOMPARE(formControls.pictureScrollArea->height(), clientHeight - 4);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init before and cleanup
// after each. The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
