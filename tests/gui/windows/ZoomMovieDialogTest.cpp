// The zoom movie dialog: a movie made on a worker thread while the event loop runs, its
// keyframes kept beside it and used again, Stop leaving no movie, bad values refused, and the
// File menu's command opening it for the current fractal.
#include "gui/windows/ZoomMovieDialog.h"
#include "gui/MainWindow.h"
#include "gui/widgets/ProgressGauge.h"
#include "tests/support/MovieFacts.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/ZoomMovieDialogControls.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

// Long enough for a small movie on a loaded machine.
constexpr int MovieTimeout = 120000; // ms

// Its 64 by 48 size is what the dialog's width and height edits should show once it is set. Its
// magnification of 5000 is the bound quoted when a starting magnification is refused.
FractalRecord SmallFractal() {
    FractalRecord record = StartingRecord("test");
    record.CenterR = "-0.743643887037151";
    record.CenterI = "0.131825904205330";
    record.Magnific = "5000";
    record.Width = "64";
    record.Height = "48";
    record.Iteract = "300";
    return record;
}

// Maps each regular file's name in folder to its last-modified time, so two maps compare equal
// only when no keyframe was added, removed or rewritten between them. A folder that does not exist
// gives an empty map.
std::map<QString, QDateTime> KeyframeTimes(const QString& folder) {
    std::map<QString, QDateTime> times;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        times[file.fileName()] = file.lastModified();
    return times;
}

} // namespace

class ZoomMovieDialogTest : public QObject {
    Q_OBJECT

private:
    // Collects in shown what each dialog would have prompted. The same object serves every test
    // slot in turn, so a test that expects no prompt relies on the ones before it leaving shown
    // empty.
    ScriptedPrompts prompts;
    // One temporary folder for all tests of this object. A test that must list everything it
    // produced makes its own folder instead.
    QTemporaryDir dir;

    // A dialog set up for a one-second movie of the small fractal into name.
    std::unique_ptr<ZoomMovieDialog> Dialog(const QString& name) {
        // One second at 8 frames per second is what makes the movie read back with exactly 8
        // frames.
        auto dialog = std::make_unique<ZoomMovieDialog>(prompts);
        dialog->setFractal(SmallFractal());
        ControlsOf(*dialog).secondsEdit->setValue(1.0);
        ControlsOf(*dialog).framesPerSecondEdit->setValue(8);
        ControlsOf(*dialog).fileEdit->setText(dir.filePath(name));
        return dialog;
    }

private slots:
    // Making the movie must not block the GUI thread: the controls must flip while it runs, and
    // keyframes must be kept and reused on a second make.
    void makesTheMovieWhileTheEventLoopRuns() {
        auto dialog = Dialog(QStringLiteral("zoom.mp4"));
        QCOMPARE(ControlsOf(*dialog).widthEdit->value(), 64);
        QCOMPARE(ControlsOf(*dialog).heightEdit->value(), 48);
        QSignalSpy finished(dialog.get(), &ZoomMovieDialog::movieFinished);
        // Counts turns of the event loop made while the movie is being made.
        int turnsWhileMaking = 0;
        // An interval of 0 fires once per turn of the event loop, so a count above zero proves the
        // loop kept turning while isMaking was true.
        QTimer turns;
        turns.setInterval(0);
        connect(&turns, &QTimer::timeout, [&] {
            if (dialog->isMaking()) ++turnsWhileMaking;
        });
        turns.start();
        QTest::mouseClick(ControlsOf(*dialog).makeButton, Qt::LeftButton);
        QVERIFY(dialog->isMaking());
        QVERIFY(!ControlsOf(*dialog).makeButton->isEnabled());
        QVERIFY(ControlsOf(*dialog).stopButton->isEnabled());
        // wait runs the event loop until movieFinished arrives or the timeout passes.
        QVERIFY(finished.wait(MovieTimeout));
        turns.stop();
        QVERIFY(turnsWhileMaking > 0);
        QVERIFY(prompts.shown.empty());
        QCOMPARE(ControlsOf(*dialog).progressGauge->percentShaded(), 100);
        QVERIFY(ControlsOf(*dialog).makeButton->isEnabled());

        const auto facts = movie_facts::ReadMovie(dir.filePath("zoom.mp4").toStdString());
        QVERIFY(facts.Read);
        QCOMPARE(facts.Frames, 8);
        QCOMPARE(facts.Width, 64);
        QCOMPARE(facts.Height, 48);

        // The keyframes stay beside the movie; the same movie again draws none of them.
        const QString folder = ZoomMovieDialog::keyframeFolderFor(dir.filePath("zoom.mp4"));
        // At least two keyframes are expected in the folder that keyframeFolderFor names for this
        // movie.
        const auto kept = KeyframeTimes(folder);
        QVERIFY(kept.size() >= 2);
        // Removing only the movie makes Make do its work again with the keyframes still in place.
        // An unchanged map afterwards shows none of them was drawn again.
        QFile::remove(dir.filePath("zoom.mp4"));
        QTest::mouseClick(ControlsOf(*dialog).makeButton, Qt::LeftButton);
        QVERIFY(finished.wait(MovieTimeout));
        QVERIFY(QFileInfo::exists(dir.filePath("zoom.mp4")));
        QCOMPARE(KeyframeTimes(folder), kept);
    }

    // Its own folder means the final listing sees only what this run left behind.
    void stopLeavesNoMovie() {
        QTemporaryDir own;
        auto dialog = Dialog(QStringLiteral("stopped.webm"));
        ControlsOf(*dialog).fileEdit->setText(own.filePath(QStringLiteral("stopped.webm")));
        // Index 1 is the format that gives the .webm extension, as followsTheFormatInTheFileName
        // checks.
        ControlsOf(*dialog).formatBox->setCurrentIndex(1);
        // Twenty seconds at 1000 by 800 keeps the making busy long enough for the Stop click to
        // arrive before it ends.
        ControlsOf(*dialog).secondsEdit->setValue(20.0);
        ControlsOf(*dialog).widthEdit->setValue(1000);
        ControlsOf(*dialog).heightEdit->setValue(800);
        QSignalSpy finished(dialog.get(), &ZoomMovieDialog::movieFinished);
        QTest::mouseClick(ControlsOf(*dialog).makeButton, Qt::LeftButton);
        QTest::mouseClick(ControlsOf(*dialog).stopButton, Qt::LeftButton);
        QVERIFY(finished.wait(MovieTimeout));
        QVERIFY(prompts.shown.empty());
        QVERIFY(!QFileInfo::exists(own.filePath("stopped.webm")));
        // Nothing but the folder of the keyframes drawn before the stop.
        QCOMPARE(QDir(own.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("stopped.webm.keyframes")});
    }

    void followsTheFormatInTheFileName() {
        auto dialog = Dialog(QStringLiteral("movie.mp4"));
        // Changing the format rewrites only the file name's extension and keeps its folder and
        // stem. Index 1 gives .webm and index 0 gives .mp4.
        ControlsOf(*dialog).formatBox->setCurrentIndex(1);
        QCOMPARE(ControlsOf(*dialog).fileEdit->text(), dir.filePath("movie.webm"));
        ControlsOf(*dialog).formatBox->setCurrentIndex(0);
        QCOMPARE(ControlsOf(*dialog).fileEdit->text(), dir.filePath("movie.mp4"));
    }

    void badValuesAreRefusedBeforeAnythingIsDrawn() {
        auto dialog = Dialog(QStringLiteral("bad.mp4"));
        // 9000 is not below the fractal's 5000, so Make refuses at once with a single error, and
        // nothing starts.
        ControlsOf(*dialog).startMagnificationEdit->setText(QStringLiteral("9000"));
        prompts.shown.clear();
        QTest::mouseClick(ControlsOf(*dialog).makeButton, Qt::LeftButton);
        QVERIFY(!dialog->isMaking());
        QCOMPARE(prompts.shown.size(), std::size_t{1});
        QCOMPARE(prompts.shown.front().kind, Prompts::Kind::Error);
        QCOMPARE(prompts.shown.front().text,
                 QStringLiteral("The starting magnification '9000' must be below the fractal's "
                                "magnification '5000'."));

        // 0.4 passes the check, so the making starts. The missing folder then makes writing fail,
        // which still ends with movieFinished and a single prompt.
        ControlsOf(*dialog).startMagnificationEdit->setText(QStringLiteral("0.4"));
        ControlsOf(*dialog).fileEdit->setText(dir.filePath("missing/bad.mp4"));
        prompts.shown.clear();
        QSignalSpy finished(dialog.get(), &ZoomMovieDialog::movieFinished);
        QTest::mouseClick(ControlsOf(*dialog).makeButton, Qt::LeftButton);
        QVERIFY(finished.wait(MovieTimeout));
        QCOMPARE(prompts.shown.size(), std::size_t{1});
        QVERIFY(prompts.shown.front().text.startsWith(QStringLiteral("Cannot write the movie")));
        // Leaves the shared prompts empty for the slots that follow.
        prompts.shown.clear();
    }

    void fileMenuOpensTheDialogForTheCurrentFractal() {
        ShownMainWindow shown;
        // The fractal is set on the document before the action fires, so the dialog opens with its
        // 64 by 48 size.
        shown.form.document().CurrentFractal = SmallFractal();
        ControlsOf(shown.form).makeZoomMovieAction->trigger();
        // WindowOf ends the run if no such window exists, so the QVERIFY that follows only guards
        // against a null pointer.
        ZoomMovieDialog* dialog = WindowOf<ZoomMovieDialog>(shown.form, "zoomMovieDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // Above the floating windows, which stay on top of the others.
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(ControlsOf(*dialog).widthEdit->value(), 64);
        QCOMPARE(ControlsOf(*dialog).heightEdit->value(), 48);
        QCOMPARE(ControlsOf(shown.form).makeZoomMovieAction->text(),
                 QStringLiteral("Make &Zoom Movie…"));
    }
};

QTEST_MAIN(ZoomMovieDialogTest)
#include "ZoomMovieDialogTest.moc"
