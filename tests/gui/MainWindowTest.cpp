// The main window with its Parameters window: drawings run to their end from the event loop,
// pause, stop, the list and its generated names, the intake's messages, the status bar.
#include "MainWindow.h"
#include "widgets/ProgressGauge.h"
#include "tests/support/ScriptedPrompts.h"
#include "windows/ParametersWindow.h"
#include "widgets/SpinEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int DrawingTimeout = 20000; // ms; a 64 x 64 drawing takes a small part of it

QString Text(const auto& field) {
    return QString::fromLatin1(field.Get());
}

bool AllWhite(const ImageBuffer& image) {
    for (const Color c : image.Pixels())
        if (c != White) return false;
    return true;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<ParametersWindow> parameters;

    // Starts a drawing and waits for its end.
    void DrawToTheEnd() {
        form->Start1Click();
        QVERIFY(form->Drawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->Drawing(), DrawingTimeout);
        QCOMPARE(form->State->text(), QStringLiteral("Done"));
    }

    QLineEdit* Edit(const char* name) {
        auto* edit = parameters->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!edit) qFatal("no edit %s", name);
        return edit;
    }

private slots:
    // The start-up sequence without its first drawing, with a small picture.
    void init() {
        prompts = std::make_unique<ScriptedPrompts>();
        form = std::make_unique<MainWindow>(*prompts);
        parameters = std::make_unique<ParametersWindow>(form.get());
        form->RUParameters = parameters.get();
        form->show();
        parameters->show();
        form->ShowRecordInWindow();
        parameters->ComboBox6Change();
        parameters->edWidth->setText(QStringLiteral("64"));
        parameters->edHeight->setText(QStringLiteral("64"));
    }
    void cleanup() {
        parameters.reset();
        form.reset();
        prompts.reset();
    }

    void startsWithTheStartingRecord() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Quintara 1.5"));
        QCOMPARE(form->State->text(), QStringLiteral("None"));
        QCOMPARE(form->Crono->text(), QStringLiteral("0.00.00"));
        QCOMPARE(form->CurrentIndex, 0);
        QCOMPARE(int{form->FractalList[0].RunState}, 4);
        QVERIFY(Text(form->CurrentFractal.Time).endsWith(QStringLiteral(" 0.00.00")));
        QCOMPARE(parameters->edName->text(), QStringLiteral("Mand000"));
        QCOMPARE(parameters->ComboBox6->itemText(0), QStringLiteral("Default"));
        QVERIFY(form->AutoHide1->isChecked());
        QVERIFY(!form->Open1->isEnabled());
        QCOMPARE(form->Start1->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(form->Pause1->shortcut(), QKeySequence(Qt::Key_F3));
    }

    // The first store names the new entry "Mand001"; item 0 takes the name that edName showed
    // until then. The Parameters window is hidden while the drawing runs.
    void defaultDrawingIsStoredAsMand001() {
        parameters->edName->setText(QStringLiteral("My start"));
        form->Start1Click();
        QCOMPARE(form->State->text(), QStringLiteral("On Course"));
        QCOMPARE(form->Start1->text(), QStringLiteral("&Stop"));
        QCOMPARE(form->Crono->text(), QStringLiteral("0.00.00"));
        QCOMPARE(form->gauge1->PercentShaded(), 0);
        QVERIFY(parameters->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!form->Drawing(), DrawingTimeout);

        QCOMPARE(form->State->text(), QStringLiteral("Done"));
        QCOMPARE(form->Start1->text(), QStringLiteral("&Start"));
        QCOMPARE(form->gauge1->PercentShaded(), 100);
        QVERIFY(!parameters->isHidden());
        QVERIFY(form->PaletteTable.empty());
        QCOMPARE(form->CurrentIndex, 1);
        QCOMPARE(parameters->ComboBox6->count(), 2);
        QCOMPARE(parameters->ComboBox6->itemText(0), QStringLiteral("My start"));
        QCOMPARE(parameters->ComboBox6->itemText(1), QStringLiteral("Mand001"));
        QCOMPARE(parameters->ComboBox6->currentIndex(), 1);
        QCOMPARE(parameters->edName->text(), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->FractalList[1].Name), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->FractalList[1].Width), QStringLiteral("64"));
        QCOMPARE(int{form->FractalList[1].RunState}, 3);
        QCOMPARE(int{form->CurrentFractal.RunState}, 3);
        QVERIFY(Text(form->FractalList[1].Time).endsWith(QLatin1Char(' ') + form->Crono->text()));
        QVERIFY(prompts->shown.empty());
        // The finished picture is on screen.
        QCOMPARE(form->Image1->pixmap().size(), QSize(64, 64));
        QVERIFY(!AllWhite(form->ImageBitmap));
        QCOMPARE(form->Image1->pixmap().toImage().pixel(32, 32) & 0xFFFFFF,
                 form->PictureOf(form->ImageBitmap).pixel(32, 32) & 0xFFFFFF);
    }

    void juliaDrawingIsStoredAsJulia002() {
        DrawToTheEnd();
        parameters->CheckBox1->click(); // swaps centre and perturbation
        DrawToTheEnd();
        QCOMPARE(form->CurrentIndex, 2);
        QCOMPARE(parameters->ComboBox6->itemText(2), QStringLiteral("Julia002"));
        QCOMPARE(Text(form->FractalList[2].Name), QStringLiteral("Julia002"));
        QCOMPARE(int{form->FractalList[2].Julia}, 1);
        QCOMPARE(Text(form->FractalList[2].PertR), QStringLiteral("-0.75"));
        QCOMPARE(Text(form->FractalList[2].CenterR), QStringLiteral("0"));
    }

    void badTextsShowTheirMessageAndDrawNothing_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("message");
        QTest::newRow("magnification")
            << "edMagnit"
            << "12a" << true << "Error in Magnitude field.\rDigit number 3";
        QTest::newRow("empty centre")
            << "edIPoC"
            << "" << true << "Error in Imaginary Part of Center field.\rDigit number 1";
        QTest::newRow("not an integer")
            << "edIter"
            << "100.5" << false << "'100.5' is not a valid integer value";
    }
    void badTextsShowTheirMessageAndDrawNothing() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, warning);
        QFETCH(QString, message);
        Edit(edit.toLatin1().constData())->setText(text);
        form->Start1Click();
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text, message);
        QVERIFY(prompts->shown[0].kind ==
                (warning ? Prompts::Kind::Warning : Prompts::Kind::Error));
        QVERIFY(!form->Drawing());
        QCOMPARE(form->State->text(), QStringLiteral("None"));
        QCOMPARE(form->Start1->text(), QStringLiteral("&Start"));
        QCOMPARE(form->CurrentIndex, 0);
        QVERIFY(!parameters->isHidden());
    }

    void outOfRangeTextsAreCorrectedInTheirEdits() {
        parameters->edIter->setText(QStringLiteral("70000"));
        parameters->edWidth->setText(QStringLiteral("5"));
        parameters->edBailout->setText(QStringLiteral("0.5"));
        form->Start1Click();
        QCOMPARE(parameters->edIter->text(), QStringLiteral("64000"));
        QCOMPARE(parameters->edWidth->text(), QStringLiteral("20"));
        QCOMPARE(parameters->edBailout->text(), QStringLiteral("1"));
        QCOMPARE(Text(form->CurrentFractal.Iteract), QStringLiteral("64000"));
        QCOMPARE(form->Engine.Values.IterLimit, 64000);
        QCOMPARE(form->PaletteTable.size(), std::size_t{16100});
        QCOMPARE(form->ImageBitmap.Width(), 20);
        QVERIFY(prompts->shown.empty());
        form->Start1Click(); // Stop
        QVERIFY(!form->Drawing());
    }

    // The corrected iteration text renames "Divide by N" before the list's text is taken in.
    void divisorFollowsTheCorrectedIterations() {
        parameters->edIter->setText(QStringLiteral("100000"));
        parameters->ComboBox7->setCurrentIndex(2);
        QCOMPARE(parameters->ComboBox7->currentText(), QStringLiteral("Divide by 7"));
        form->Start1Click();
        QCOMPARE(parameters->ComboBox7->currentText(), QStringLiteral("Divide by 5"));
        QCOMPARE(Text(form->CurrentFractal.Over16000), QStringLiteral("Divide by 5"));
        form->Start1Click(); // Stop
        QCOMPARE(Text(form->FractalList[1].Over16000), QStringLiteral("Divide by 5"));
    }

    void unknownPaletteIsReportedAndStandardUsed() {
        parameters->ComboBox1->setEditText(QStringLiteral("Purple"));
        DrawToTheEnd();
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("Color type not identificated. I'll use Standard colors."));
        QCOMPARE(Text(form->FractalList[1].Colors), QStringLiteral("Purple"));
    }

    // Pause takes effect at the next progress update (here the one that follows the preview)
    // and holds the drawing there; Continue lets it finish.
    void pauseHoldsTheDrawingAndContinueFinishesIt() {
        form->Start1Click();
        form->Pause1Click();
        QCOMPARE(form->Pause1->text(), QStringLiteral("&Continue"));
        QCOMPARE(form->State->text(), QStringLiteral("Paused"));
        QTest::qWait(400);
        QVERIFY(form->Drawing());
        QCOMPARE(form->State->text(), QStringLiteral("Paused"));
        QCOMPARE(form->CurrentIndex, 0);
        QVERIFY(!AllWhite(form->ImageBitmap)); // the preview was painted and shown
        QVERIFY(!form->Image1->pixmap().isNull());

        form->Pause1Click();
        QCOMPARE(form->Pause1->text(), QStringLiteral("&Pause"));
        QCOMPARE(form->State->text(), QStringLiteral("On Course"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->Drawing(), DrawingTimeout);
        QCOMPARE(form->State->text(), QStringLiteral("Done"));
        QCOMPARE(form->CurrentIndex, 1);
    }

    // Start during a drawing stops it: the drawing is stored as it stands, marked "Stopped",
    // and the scan does nothing more.
    void stopStoresAStoppedEntry() {
        form->Start1Click();
        form->Start1Click();
        QVERIFY(!form->Drawing());
        QCOMPARE(form->State->text(), QStringLiteral("Stopped"));
        QCOMPARE(form->Start1->text(), QStringLiteral("&Start"));
        QCOMPARE(form->CurrentIndex, 1);
        QCOMPARE(Text(form->FractalList[1].Name), QStringLiteral("Mand001"));
        QCOMPARE(int{form->FractalList[1].RunState}, 2);
        QCOMPARE(int{form->CurrentFractal.RunState}, 2);
        QVERIFY(form->PaletteTable.empty());
        QTest::qWait(200);
        QVERIFY(AllWhite(form->ImageBitmap)); // stopped before its first unit
        QCOMPARE(form->CurrentIndex, 1);
        QCOMPARE(form->State->text(), QStringLiteral("Stopped"));
    }

    // Stop while paused, and Pause with no drawing: the next Start is a Stop that stores the
    // parameters without drawing.
    void stopWhilePausedAndPauseWithoutDrawing() {
        form->Start1Click();
        form->Pause1Click();
        QTest::qWait(100);
        form->Start1Click();
        QVERIFY(!form->Drawing());
        QCOMPARE(form->State->text(), QStringLiteral("Stopped"));
        QCOMPARE(form->Pause1->text(), QStringLiteral("&Pause"));
        QCOMPARE(int{form->FractalList[1].RunState}, 2);

        form->Pause1Click();
        QCOMPARE(form->State->text(), QStringLiteral("Paused"));
        form->Start1Click();
        QVERIFY(!form->Drawing());
        QCOMPARE(form->CurrentIndex, 2);
        QCOMPARE(int{form->FractalList[2].RunState}, 2);
    }

    void backgroundPriorityDrawingFinishes() {
        parameters->ComboBox3->setEditText(QStringLiteral("Background"));
        DrawToTheEnd();
        QCOMPARE(form->Engine.TickInterval, 0.0);
        QCOMPARE(form->CurrentIndex, 1);
    }

    // Slot 1 is overwritten by the 1000th store; slots 2..999 keep their records and names.
    void storingPastEntry999WrapsTo1() {
        for (int i = 1; i <= 999; ++i) {
            QVERIFY(form->FractalList.Allocate(i));
            form->FractalList[i] = form->FractalList[0];
            form->FractalList[i].Name = FractalList::GeneratedName(false, i);
            form->FractalList[i].Comments = "entry " + std::to_string(i);
        }
        form->CurrentIndex = 999;
        parameters->edName->setText(QStringLiteral("Mand999"));
        parameters->edComment->setPlainText(QStringLiteral("entry 999"));
        form->SyncListFromWindow();
        QCOMPARE(parameters->ComboBox6->count(), 1000);

        form->CurrentFractal.CenterR = "0.125";
        form->StoreCurrentFractal();
        QCOMPARE(form->CurrentIndex, 1);
        QCOMPARE(Text(form->FractalList[1].Name), QStringLiteral("Mand001"));
        QCOMPARE(Text(form->FractalList[1].CenterR), QStringLiteral("0.125"));
        QCOMPARE(Text(form->FractalList[1].Comments), QString());
        QCOMPARE(Text(form->FractalList[2].Name), QStringLiteral("Mand002"));
        QCOMPARE(Text(form->FractalList[2].Comments), QStringLiteral("entry 2"));
        QCOMPARE(Text(form->FractalList[999].Name), QStringLiteral("Mand999"));
        QCOMPARE(Text(form->FractalList[999].Comments), QStringLiteral("entry 999"));
        QCOMPARE(parameters->ComboBox6->count(), 1000);
        QCOMPARE(parameters->ComboBox6->itemText(1), QStringLiteral("Mand001"));
        QCOMPARE(parameters->ComboBox6->itemText(2), QStringLiteral("Mand002"));
        QCOMPARE(parameters->ComboBox6->currentIndex(), 1);
        QCOMPARE(parameters->edName->text(), QStringLiteral("Mand001"));
    }

    // A store that finds no memory leaves the entry that was current in place, and the window
    // shows its name and comment again.
    void failedStoreKeepsTheCurrentEntry() {
        parameters->edName->setText(QStringLiteral("Keep me"));
        parameters->edComment->setPlainText(QStringLiteral("my comment"));
        form->FractalList.SimulateAllocationFailure(true);
        form->StoreCurrentFractal();
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].text, QStringLiteral("Not enough memory to store this fractal"));
        QCOMPARE(form->CurrentIndex, 0);
        QVERIFY(!form->FractalList.Filled(1));
        QCOMPARE(parameters->edName->text(), QStringLiteral("Keep me"));
        QCOMPARE(parameters->edComment->toPlainText(), QStringLiteral("my comment"));
        QCOMPARE(Text(form->FractalList[0].Name), QStringLiteral("Keep me"));
        QCOMPARE(parameters->ComboBox6->count(), 1);
    }

    void gaugePercentRoundsHalfToEven() {
        QCOMPARE(MainWindow::GaugePercent(1, 8), 12);  // 12.5
        QCOMPARE(MainWindow::GaugePercent(3, 8), 38);  // 37.5
        QCOMPARE(MainWindow::GaugePercent(5, 8), 62);  // 62.5
        QCOMPARE(MainWindow::GaugePercent(4, 292), 1); // the preview of a 256-pixel image
        QCOMPARE(MainWindow::GaugePercent(292, 292), 100);
        QCOMPARE(MainWindow::GaugePercent(7, 0), 0); // no drawing has passed its intake yet
    }

    void elapsedTimeFollowsTheLongTimeFormat() {
        using std::chrono::milliseconds;
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        const QString finnish =
            MainWindow::ElapsedText(milliseconds(3 * 3600000 + 4 * 60000 + 5990));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString american = MainWindow::ElapsedText(milliseconds(12000));
        QLocale::setDefault(saved);
        QCOMPARE(finnish, QStringLiteral("3.04.05"));
        QCOMPARE(american, QStringLiteral("0:00:12")); // no day half, no time zone
    }

    void startingFractalFile() {
        QTemporaryDir dir;
        FractalRecord record = form->CurrentFractal;
        record.Name = "From file";
        record.Magnific = "3";
        const auto bytes = record.ToBytes();
        const auto write = [&](const QString& name, qsizetype size) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray data(reinterpret_cast<const char*>(bytes.data()), FractalRecord::Size);
            data.resize(size, '\0');
            file.write(data);
        };
        write(QStringLiteral("short.mnd"), 1000);
        write(QStringLiteral("long.mnd"), 1500);

        QVERIFY(!form->ReadStartingFractal(dir.filePath(QStringLiteral("missing.mnd"))));
        QVERIFY(!form->ReadStartingFractal(dir.filePath(QStringLiteral("short.mnd"))));
        QCOMPARE(Text(form->CurrentFractal.Name), QStringLiteral("Mand000"));
        QVERIFY(form->ReadStartingFractal(dir.filePath(QStringLiteral("long.mnd"))));
        QCOMPARE(Text(form->CurrentFractal.Name), QStringLiteral("From file"));
        form->ShowRecordInWindow();
        QCOMPARE(parameters->edMagnit->text(), QStringLiteral("3"));
    }

    // A small picture is centred in the scroll box, a large one shown from its top-left corner
    // with scroll bars; without the status bar the picture panel takes the whole height.
    void pictureLayout() {
        form->resize(373, 413);
        QVERIFY(form->SetImageSize(64, 64));
        const QSize view = form->ScrollBox1->viewport()->size();
        QCOMPARE(form->Image1->size(), QSize(64, 64));
        QVERIFY(qAbs(2 * form->Image1->x() + 64 - view.width()) <= 1);
        QVERIFY(qAbs(2 * form->Image1->y() + 64 - view.height()) <= 1);

        QVERIFY(form->SetImageSize(1000, 1000));
        QCOMPARE(form->Image1->pos(), QPoint(0, 0));
        QVERIFY(form->ScrollBox1->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(form->ScrollBox1->verticalScrollBar()->singleStep(), 10);

        const int clientHeight = form->centralWidget()->height();
        QCOMPARE(form->PanelImage->height(), clientHeight - 23);
        form->Panel1->hide();
        form->FormResize();
        QCOMPARE(form->PanelImage->height(), clientHeight);
        QCOMPARE(form->ScrollBox1->height(), clientHeight - 4);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
