// The file commands in the main window: Open (with and without a saved picture), Add List and
// Save List, with scripted dialogs in temporary folders.
#include "core/files/ImageWriter.h"
#include "core/files/RecordFile.h"
#include "gui/MainWindow.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/ProgressGauge.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordFieldText.h"
#include "tests/support/ShownMainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The record's bytes as a QByteArray of FractalRecord::Size, for comparing with what a command
// wrote to disk.
QByteArray BytesOf(const FractalRecord& record) {
    const auto bytes = record.ToBytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), FractalRecord::Size);
}

// Truncate replaces an existing file. Comparing the count written catches a short write; the
// checks return from this void helper on failure.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing or unreadable file gives an empty array, so only an empty expectation can match it.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture with a pattern, so that a wrong pixel shows.
QImage Pattern(int width, int height) {
    // Each pixel's colour comes from its coordinates, so a shifted or missing row shows. At (10,
    // 20) the colour is 40, 80, 30; at (63, 63) it is 252, 252, 126.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 4 % 256, (x + y) % 256));
    return image;
}

// While set, syncing a directory fails as on a failing disk.
bool failDirectorySyncs = false;

} // namespace

// The test program's own fsync, which the linker prefers to the C library's.
extern "C" int fsync(int fd) {
    // Only directories fail, so file syncs still succeed and only the folder sync that follows a
    // write is made to fail.
    struct stat info {};
    if (failDirectorySyncs && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        // EIO is what gives the "Input/output error" in the warnings expected later.
        errno = EIO;
        return -1;
    }
    // The system call is made directly, because calling fsync here would call this function again.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

// Every test drives one shown main window through scripted dialogs and boxes, and works in a
// temporary folder of its own.
class FileCommandsTest : public QObject {
    Q_OBJECT

private:
    // Owns the window, the prompts and the Parameters window. The raw pointers below point into it
    // and are valid only between init and cleanup.
    std::unique_ptr<ShownMainWindow> shown;
    ScriptedPrompts* prompts = nullptr;
    MainWindow* form = nullptr;
    // The widgets found by name are looked up once per test, after the window is made.
    MainWindowControls formControls{}; // the main window's, found by name
    ParametersWindow* parameters = nullptr;
    ParametersControls controls{}; // the Parameters window's, found by name
    std::unique_ptr<QTemporaryDir> dir;
    // Whether the Parameters window stayed on top while each file dialog was shown.
    QList<bool> onTopDuringDialogs;

    // Full path of a file inside this test's temporary folder.
    QString PathIn(const QString& name) const { return dir->filePath(name); }

    // The Parameters window normally stays on top. The tests check it drops this flag while a
    // dialog or box is shown and gets it back afterwards.
    bool ParametersOnTop() const {
        return parameters->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    }

    // A fractal as a file would hold it: 64 x 64, saved, with its own name and comment.
    FractalRecord SavedFractal(const char* name, const char* imageFile = "None") const {
        // Starts from entry 0, so every field not set here keeps that entry's value. A RunState of
        // 5 is shown as "Saved".
        FractalRecord r = form->document().FractalList[0];
        r.Width = "64";
        r.Height = "64";
        r.Aspect = "1";
        r.CenterR = "-0.5";
        r.CenterI = "0.25";
        r.Magnific = "2";
        r.Name = name;
        r.Comments = std::string("Comment of ") + name;
        r.ImageFile = imageFile;
        r.RunState = 5;
        r.Time = "1.1.2000 12:00:00 0.00.05";
        return r;
    }

    // Stores n entries without drawing them, as finished drawings would be.
    void StoreEntries(int n) {
        // Each entry gets Iteract 100 + i, so the stored entries can be told apart.
        // StoreCurrentFractal moves CurrentIndex on by one each time.
        for (int i = 0; i < n; ++i) {
            form->document().CurrentFractal = SavedFractal("stored");
            form->document().CurrentFractal.Iteract = std::to_string(100 + i);
            form->document().CurrentFractal.RunState = 3;
            form->document().StoreCurrentFractal();
        }
    }

    // The path is queued as the answer to the next file dialog, then Open runs and takes it.
    void OpenFile(const QString& path) {
        prompts->paths.push_back(path);
        form->openFractalFile();
    }

private slots:
    // init runs before each test. A new folder and a new window mean no test sees another's
    // entries, files or recorded prompts.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        shown = std::make_unique<ShownMainWindow>();
        prompts = &shown->prompts;
        form = &shown->form;
        formControls = ControlsOf(form);
        parameters = &shown->parameters;
        controls = ControlsOf(parameters);
        onTopDuringDialogs.clear();
        // Both callbacks append the on-top flag at the moment a dialog or box appears, in the
        // order they appear.
        prompts->onFileDialog = [this](const Prompts::FileDialog&) {
            onTopDuringDialogs << ParametersOnTop();
        };
        prompts->onBox = [this](const ScriptedPrompts::Shown&) {
            onTopDuringDialogs << ParametersOnTop();
        };
    }
    void cleanup() {
        // The window goes first, then its temporary folder.
        shown.reset();
        dir.reset();
    }

    // Each dialog as the user sees it; cancelled, it changes nothing, and the Parameters window
    // is out of the way only while it is shown.
    void dialogsAndCancellingThem() {
        // One entry is stored, so CurrentIndex is 1 and the list box shows two items, entry 0
        // included.
        StoreEntries(1);
        form->document().CurrentFractal.Name = "x";
        const FractalRecord before = form->document().CurrentFractal;
        const QByteArray picture = BytesOf(form->document().CurrentFractal);

        // No path is queued, so each of the three dialogs is cancelled.
        form->openFractalFile();
        form->addList();
        form->saveList();
        QCOMPARE(prompts->dialogs.size(), 3u);
        const Prompts::FileDialog& open = prompts->dialogs[0];
        QCOMPARE(open.Title, QStringLiteral("Open a Mandelbrot File"));
        QCOMPARE(open.Filter, QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*"));
        QCOMPARE(open.DefaultExtension, QStringLiteral("mnd"));
        const Prompts::FileDialog& add = prompts->dialogs[1];
        QCOMPARE(add.Title, QStringLiteral("Add a Mandelbrot File List"));
        QCOMPARE(add.Filter, QStringLiteral("Mandelbrot File List(*.mnl)|*.mnl|Mandelbrot File "
                                            "(*.mnd)|*.mnd|Tutti i file|*.*"));
        QCOMPARE(add.DefaultExtension, QStringLiteral("mnl"));
        const Prompts::FileDialog& saveList = prompts->dialogs[2];
        QCOMPARE(saveList.Title, QStringLiteral("Save a Mandelbrot File List"));
        QCOMPARE(saveList.FileName, QStringLiteral("List.mnl"));
        QCOMPARE(saveList.Filter, add.Filter);
        QCOMPARE(saveList.DefaultExtension, QStringLiteral("mnl"));
        QVERIFY(saveList.PromptBeforeReplacing); // also before any other save has run

        // One false for each dialog: the Parameters window left the top while it was shown, and
        // was back afterwards.
        QCOMPARE(onTopDuringDialogs, QList<bool>({false, false, false}));
        QVERIFY(ParametersOnTop());
        QVERIFY(parameters->isVisible());
        QVERIFY(prompts->shown.empty());
        // Cancelling changed nothing: the same index and entries, no drawing, and the current
        // fractal's values as before.
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(controls.listEntryBox->count(), 2);
        QVERIFY(!form->isDrawing());
        QCOMPARE(Text(form->document().FractalList[1].Name),
                 Text(form->document().CurrentFractal.Name));
        QCOMPARE(form->document().CurrentFractal.Iteract.Get(), before.Iteract.Get());
    }

    // Without a saved picture the opened fractal is drawn; its entry keeps the file's name and
    // comment, and the entry that was current keeps its own. A read-only file opens too.
    void openDrawsTheFractalUnderItsOwnName() {
        WriteFile(PathIn(QStringLiteral("saved.mnd")), BytesOf(SavedFractal("Saved one")));
        // The file is made read-only to the owner. Open only reads, so this must not stop it.
        QFile::setPermissions(PathIn(QStringLiteral("saved.mnd")), QFileDevice::ReadOwner);
        // The name typed before Open belongs to entry 0 and must stay there.
        controls.nameEdit->setText(QStringLiteral("Before"));

        OpenFile(PathIn(QStringLiteral("saved.mnd")));
        // Without a picture beside it, Open starts drawing at once.
        QVERIFY(form->isDrawing());
        QVERIFY(ParametersOnTop());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);

        QVERIFY(prompts->shown.empty());
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[0].Name), QStringLiteral("Before"));
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Saved one"));
        QCOMPARE(Text(form->document().FractalList[1].Comments),
                 QStringLiteral("Comment of Saved one"));
        QCOMPARE(Text(form->document().FractalList[1].CenterI), QStringLiteral("0.25"));
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Saved one"));
        QCOMPARE(controls.commentsEdit->toPlainText(), QStringLiteral("Comment of Saved one"));
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Done"));
        // The open dialog proposes the name chosen last, in its folder.
        form->openFractalFile();
        QCOMPARE(prompts->dialogs.back().FileName, QStringLiteral("saved.mnd"));
        QCOMPARE(prompts->dialogs.back().Directory, dir->path());
    }

    void openConvertsAnOldVersionFileAfterItsWarning() {
        // An old-version file is 4353 bytes. Each put writes a length byte at the offset, followed
        // by the text.
        QByteArray old(4353, '\0');
        const auto put = [&old](int offset, const QByteArray& text) {
            old[offset] = static_cast<char>(text.size());
            old.replace(offset + 1, text.size(), text);
        };
        put(0, "-0.5");
        put(256, "0");
        put(512, "1");
        put(768, "100");
        put(1280, "Standard");
        put(1536, "64");
        put(1792, "64");
        put(2048, "1");
        put(2304, "4");
        put(3329, "Old timer");
        put(4097, "None");
        old[3072] = 5;
        const QString path = PathIn(QStringLiteral("old.mnd"));
        WriteFile(path, old);

        OpenFile(path);
        // The warning comes first; the file is then converted and drawn like any other.
        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(prompts->shown[0].text, QStringLiteral("File ") + path +
                                             QStringLiteral(" appears to be an old version file."));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Old timer"));
        QCOMPARE(Text(form->document().FractalList[1].PertR), QStringLiteral("0"));
        QCOMPARE(Text(form->document().FractalList[1].Width), QStringLiteral("64"));
    }

    // A fractal file must be exactly 1023 bytes, or the 4353 of the old version. The sizes around
    // these are refused, and -1 leaves the file unwritten.
    void openRefusesAFileThatIsNoFractal_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte short") << 1022;
        QTest::newRow("one byte long") << 1024;
        QTest::newRow("two records") << 2046;
        QTest::newRow("old version short") << 4352;
        QTest::newRow("missing") << -1;
    }
    void openRefusesAFileThatIsNoFractal() {
        QFETCH(int, size);
        const QString path = PathIn(QStringLiteral("wrong.mnd"));
        if (size >= 0) WriteFile(path, QByteArray(size, 'x'));
        // The picture and the current fractal are taken before Open, to show that a refused file
        // touches neither.
        const std::vector<Color> pictureBefore = form->document().ImageBitmap.Pixels();
        const FractalRecord before = form->document().CurrentFractal;

        OpenFile(path);
        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("File ") + path + QStringLiteral(" is not a valid Quintara file"));
        QVERIFY(form->document().CurrentFractal == before);
        QCOMPARE(form->document().CurrentIndex, 0);
        QVERIFY(!form->isDrawing());
        QVERIFY(form->document().ImageBitmap.Pixels() == pictureBefore);
        QVERIFY(ParametersOnTop());
    }

    // With its picture beside it, the fractal is shown at once, not drawn; the view is the
    // fractal's, so that a zoom works on the picture straight away.
    // A fractal file that exists but cannot be read says why; none makes Open wait.
    void openSaysWhyAFileCannotBeRead() {
        // A pipe and a folder named like fractal files. Open refuses both as not regular files,
        // whereas Add List reports a folder with the system's reason.
        const QString fifo = PathIn(QStringLiteral("fifo.mnd"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString folder = PathIn(QStringLiteral("folder.mnd"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.mnd")));
        const FractalRecord before = form->document().CurrentFractal;
        for (const QString& path : {fifo, folder}) {
            prompts->shown.clear();
            OpenFile(path);
            QCOMPARE(prompts->shown.size(), 1u);
            QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
            QCOMPARE(prompts->shown[0].text,
                     QStringLiteral("File ") + path +
                         QStringLiteral(" cannot be read: it is not a regular file"));
            QVERIFY(form->document().CurrentFractal == before);
            QVERIFY(!form->isDrawing());
        }
    }

    // A fractal whose drawing is refused (here its width) leaves every stored entry as it was:
    // the previous one keeps its name, comment and run state.
    void openWithARefusedDrawingChangesNoEntry() {
        StoreEntries(1);
        controls.nameEdit->setText(QStringLiteral("SizeMismatch"));
        controls.commentsEdit->setPlainText(QStringLiteral("kept"));
        // SyncListFromWindow copies the typed name and comment into entry 1, so the snapshot holds
        // them.
        form->document().SyncListFromWindow();
        const FractalRecord entry = form->document().FractalList[1];
        FractalRecord bad = SavedFractal("BadWidth");
        // "64x" is not a whole number, so the drawing is refused when the file is opened.
        bad.Width = "64x";
        WriteFile(PathIn(QStringLiteral("bad.mnd")), BytesOf(bad));

        OpenFile(PathIn(QStringLiteral("bad.mnd")));
        QCOMPARE(prompts->shown.size(), 1u); // the width's message
        QVERIFY(!form->isDrawing());
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("SizeMismatch"));
        QCOMPARE(Text(form->document().FractalList[1].Comments), QStringLiteral("kept"));
        // The whole stored entry is unchanged, not only its name and comment.
        QVERIFY(form->document().FractalList[1] == entry);
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("SizeMismatch"));
    }

    void openShowsTheSavedPictureWithoutDrawing() {
        // The picture matches the fractal's 64 x 64 size, so it can stand for the fractal.
        QVERIFY(Pattern(64, 64).save(PathIn(QStringLiteral("pic.bmp"))));
        // Only the bare name counts, whatever folders the link names.
        WriteFile(PathIn(QStringLiteral("shown.mnd")),
                  BytesOf(SavedFractal("Shown", "C:\\PICS\\..\\pic.bmp")));
        // The typed name belongs to entry 0 and must stay there after Open.
        controls.nameEdit->setText(QStringLiteral("Before"));

        OpenFile(PathIn(QStringLiteral("shown.mnd")));
        QVERIFY(prompts->shown.empty());
        // Nothing is drawn: the state reads Saved, and the pixels come from the file, as the
        // pattern colours prove.
        QVERIFY(!form->isDrawing());
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Saved"));
        QCOMPARE(form->document().ImageBitmap.Width(), 64);
        QCOMPARE(form->document().ImageBitmap.Get(10, 20), MakeColor(40, 80, 30));
        QCOMPARE(form->document().ImageBitmap.Height(), 64);
        QCOMPARE(form->document().ImageBitmap.Get(63, 63), MakeColor(252, 252, 126));
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[0].Name), QStringLiteral("Before"));
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Shown"));
        QCOMPARE(Text(form->document().FractalList[1].Comments),
                 QStringLiteral("Comment of Shown"));
        // The entry keeps the link as the file wrote it, folders and all, though only the bare
        // name found the picture.
        QCOMPARE(Text(form->document().FractalList[1].ImageFile),
                 QStringLiteral("C:\\PICS\\..\\pic.bmp"));
        QCOMPARE(int{form->document().FractalList[1].RunState}, 5);
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral("2"));
        // Magnification 2 on a 64-pixel picture gives a step of 1/128. ReLeft is then -0.5 - 0.25
        // = -0.75. The record's 0.25 appears in the view as -0.25.
        const ViewMapping& view = form->document().viewMapping();
        QCOMPARE(view.CenterRe, -0.5);
        QCOMPARE(view.CenterIm, -0.25);
        QCOMPARE(view.YStep, 1.0 / 128.0);
        QCOMPARE(view.ReLeft, -0.5 - 64 * (1.0 / 128.0) / 2.0);
        QVERIFY(ParametersOnTop());

        // A zoom into the shown picture works at once: the pressed pixel becomes the centre.
        formControls.zoomInAction->trigger();
        // (32, 32) is the picture's middle, so the centre shown stays at -0.5 and 0.25.
        QTest::mousePress(formControls.pictureView, Qt::LeftButton, {}, QPoint(32, 32));
        QCOMPARE(controls.centreRealEdit->text(), QStringLiteral("-5.00000000000000E-0001"));
        QCOMPARE(controls.centreImaginaryEdit->text(), QStringLiteral(" 2.50000000000000E-0001"));
        QTest::mouseRelease(formControls.pictureView, Qt::LeftButton, {}, QPoint(32, 32));
        // The release applies the zoom. Magnification goes from 2 to 8, and a new drawing starts.
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral(" 8.00000000000000E+0000"));
        QVERIFY(form->isDrawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QVERIFY(prompts->shown.empty());
    }

    // A picture that is missing or cannot stand for its fractal is reported; the fractal is
    // then drawn, and stored without a picture.
    void openDrawsWhenThePictureCannotBeShown_data() {
        // Each row gives the picture link in the file and the warning expected. "..\\.." has no
        // bare name, so it is reported as not found.
        QTest::addColumn<QString>("imageFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "gone.bmp"
                                 << "File gone.bmp not found";
        QTest::newRow("no name") << "..\\.."
                                 << "File ..\\.. not found";
        QTest::newRow("other size") << "big.bmp"
                                    << "File big.bmp cannot be shown: the picture is 80 x 64 "
                                       "pixels, the fractal 64 x 64. The fractal is drawn instead.";
        QTest::newRow("not a picture")
            << "junk.bmp"
            << "File junk.bmp cannot be shown: it is not a readable picture. The fractal is drawn "
               "instead.";
        QTest::newRow("a BMP cut short")
            << "cut.bmp"
            << "File cut.bmp cannot be shown: it is not a readable picture. The fractal is drawn "
               "instead.";
    }
    void openDrawsWhenThePictureCannotBeShown() {
        QFETCH(QString, imageFile);
        QFETCH(QString, message);
        // All the pictures are written for every row, so each link finds its file where it exists.
        QVERIFY(Pattern(80, 64).save(PathIn(QStringLiteral("big.bmp"))));
        QByteArray junk("BM");
        junk.append(200, '\x7f');
        // "BM" followed by 200 filler bytes, which is not a readable picture.
        WriteFile(PathIn(QStringLiteral("junk.bmp")), junk);
        // The right size, with its lower rows missing.
        QVERIFY(Pattern(64, 64).save(PathIn(QStringLiteral("whole.bmp"))));
        WriteFile(PathIn(QStringLiteral("cut.bmp")),
                  ReadFile(PathIn(QStringLiteral("whole.bmp"))).left(5000));
        // The row's link is put into the record as Latin-1.
        WriteFile(PathIn(QStringLiteral("f.mnd")),
                  BytesOf(SavedFractal("Drawn", imageFile.toLatin1().constData())));

        OpenFile(PathIn(QStringLiteral("f.mnd")));
        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(prompts->shown[0].text, message);
        // After the warning the fractal is drawn, and its entry no longer links a picture.
        QVERIFY(form->isDrawing());
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        QCOMPARE(form->document().CurrentIndex, 1);
        QCOMPARE(Text(form->document().FractalList[1].Name), QStringLiteral("Drawn"));
        QCOMPARE(Text(form->document().FractalList[1].ImageFile), QStringLiteral("None"));
        QCOMPARE(form->document().ImageBitmap.Width(), 64);
    }

    // Save with its picture, then Open: the picture comes back without drawing, the fractal
    // with its name, comment and every parameter; the picture is the core writer's bytes.
    void roundTripOfAFractalWithItsPicture() {
        // A 64 x 64 picture is drawn first, because Save refuses when there is no image.
        controls.widthEdit->setText(QStringLiteral("64"));
        controls.heightEdit->setText(QStringLiteral("64"));
        form->startOrStop();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        controls.nameEdit->setText(QStringLiteral("Julia 12 test"));
        controls.commentsEdit->setPlainText(QStringLiteral("two\nlines"));
        // Two paths are queued: the picture's dialog comes first, then the fractal's.
        prompts->paths = {PathIn(QStringLiteral("Julia12t.bmp")),
                          PathIn(QStringLiteral("Julia12t.mnd"))};
        form->saveFractalFile(); // Yes to "save image too"

        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Confirmation);
        QCOMPARE(prompts->shown[0].text, QStringLiteral("Do you want to save image too ?"));
        QCOMPARE(prompts->shown[0].buttons, Prompts::Buttons::YesNoCancel);
        QCOMPARE(prompts->dialogs.size(), 2u);
        const Prompts::FileDialog& image = prompts->dialogs[0];
        QCOMPARE(image.Title, QStringLiteral("Save Image File"));
        QCOMPARE(image.FileName, QStringLiteral("Julia12t.bmp"));
        QCOMPARE(image.DefaultExtension, QStringLiteral("bmp"));
        QCOMPARE(image.Filter, QStringLiteral("Immagini (*.bmp)|*.bmp|Immagini PNG (*.png)|*.png|"
                                              "Tutti i file|*.*"));
        QVERIFY(image.PromptBeforeReplacing);
        const Prompts::FileDialog& fractal = prompts->dialogs[1];
        QCOMPARE(fractal.Title, QStringLiteral("Save a Mandelbrot File"));
        QCOMPARE(fractal.FileName, QStringLiteral("Julia12t.mnd"));
        QCOMPARE(fractal.DefaultExtension, QStringLiteral("mnd"));
        QCOMPARE(fractal.Filter, QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*"));
        // Out of the way for the question and both dialogs, back once Save ends.
        QCOMPARE(onTopDuringDialogs, QList<bool>({false, false, false}));
        QVERIFY(ParametersOnTop());

        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Saved"));
        const FractalRecord saved = form->document().FractalList[1];
        QCOMPARE(Text(saved.ImageFile), QStringLiteral("Julia12t.bmp"));
        QCOMPARE(int{saved.RunState}, 5);
        // The .mnd file holds exactly the bytes of the stored entry.
        QCOMPARE(ReadFile(PathIn(QStringLiteral("Julia12t.mnd"))), BytesOf(saved));
        // Writing the same picture again with WriteImageFile gives the bytes the saved .bmp must
        // match.
        QVERIFY(WriteImageFile(form->document().ImageBitmap,
                               PathIn(QStringLiteral("same.bmp")).toStdString())
                    .Written());
        QCOMPARE(ReadFile(PathIn(QStringLiteral("Julia12t.bmp"))),
                 ReadFile(PathIn(QStringLiteral("same.bmp"))));
        const std::vector<Color> picture = form->document().ImageBitmap.Pixels();

        // The picture size is changed, so only reopening can bring back the 64 x 64 picture.
        form->setImageSize(10, 10);
        OpenFile(PathIn(QStringLiteral("Julia12t.mnd")));
        QVERIFY(!form->isDrawing());
        // Still the one question from Save: reopening shows no box.
        QCOMPARE(prompts->shown.size(), 1u);
        QVERIFY(form->document().ImageBitmap.Pixels() == picture);
        // The opened file is stored as a new entry, 2, equal to the saved one.
        QCOMPARE(form->document().CurrentIndex, 2);
        QVERIFY(form->document().FractalList[2] == saved);
    }

    void saveRefusalsQuestionsAndCancels() {
        form->saveFractalFile(); // nothing drawn yet
        QCOMPARE(prompts->shown.back().text,
                 QStringLiteral("You can't save if you have no image!"));
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Error);
        QVERIFY(prompts->dialogs.empty());

        StoreEntries(1);
        const FractalRecord before = form->document().FractalList[1];
        // Cancel to the picture question ends Save before any dialog.
        prompts->answers = {Prompts::Answer::Cancel};
        form->saveFractalFile();
        QVERIFY(prompts->dialogs.empty());
        prompts->answers = {Prompts::Answer::No};
        // No to the picture, then a cancelled dialog. Entry 1 is unchanged.
        prompts->paths = {std::nullopt};
        form->saveFractalFile(); // the dialog cancelled
        QCOMPARE(prompts->dialogs.size(), 1u);
        QVERIFY(form->document().FractalList[1] == before);

        // No to the picture: the file links none.
        prompts->answers = {Prompts::Answer::No};
        prompts->paths = {PathIn(QStringLiteral("plain.mnd"))};
        form->saveFractalFile();
        const QByteArray written = ReadFile(PathIn(QStringLiteral("plain.mnd")));
        // One record of 1023 bytes. The five bytes from offset 33 hold a length of 4 and the text
        // None.
        QCOMPARE(written.size(), 1023);
        QCOMPARE(written.mid(33, 5), QByteArray("\x04None"));

        // An interrupted drawing's picture is written only when the user confirms.
        form->document().SetRunState(2);
        prompts->answers = {Prompts::Answer::No};
        const std::size_t dialogs = prompts->dialogs.size();
        form->saveImage();
        QCOMPARE(prompts->shown.back().text,
                 QStringLiteral("Are you sure to save this incomplete image?"));
        QCOMPARE(prompts->shown.back().buttons, Prompts::Buttons::YesNo);
        // Answered No, so no dialog was opened.
        QCOMPARE(prompts->dialogs.size(), dialogs);
    }

    // The extension chooses the format; one the writer does not know is refused, and a failed
    // write keeps the old file and the fractal's link and state.
    void saveImageFormatsAndFailures() {
        StoreEntries(1);
        QVERIFY(form->setImageSize(64, 64));
        prompts->paths = {PathIn(QStringLiteral("pic.png"))};
        form->saveImage();
        // The .png extension chooses PNG, and the entry now links the picture.
        QVERIFY(ReadFile(PathIn(QStringLiteral("pic.png"))).startsWith("\x89PNG"));
        QCOMPARE(Text(form->document().FractalList[1].ImageFile), QStringLiteral("pic.png"));

        prompts->paths = {PathIn(QStringLiteral("pic.jpg"))};
        form->saveImage();
        QCOMPARE(prompts->shown.back().text,
                 QStringLiteral("File ") + PathIn(QStringLiteral("pic.jpg")) +
                     QStringLiteral(" could not be written: pictures are written as .bmp or .png "
                                    "files.\rNo file on disk has been changed."));
        // The .jpg is refused before anything is written, and the link stays on pic.png.
        QVERIFY(!QFile::exists(PathIn(QStringLiteral("pic.jpg"))));
        QCOMPARE(Text(form->document().FractalList[1].ImageFile), QStringLiteral("pic.png"));

        const QString fractalPath = PathIn(QStringLiteral("old.mnd"));
        // An existing 1023-byte file, which the failed save must leave as it was.
        WriteFile(fractalPath, QByteArray(1023, 'o'));
        const std::uint8_t state = form->document().CurrentFractal.RunState;
        {
            // While the limit object lives, writes past 500 bytes fail with "File too large".
            // Active tells whether the limit could be set.
            const FileSizeLimit limit(500);
            QVERIFY(limit.Active());
            prompts->paths = {PathIn(QStringLiteral("big.bmp")), fractalPath};
            form->saveImage();
            form->saveFractalFile();
        }
        // The picture's failure is the second-to-last box; only the start of its text is compared.
        QVERIFY(prompts->shown[prompts->shown.size() - 2].text.startsWith(
            QStringLiteral("File ") + PathIn(QStringLiteral("big.bmp")) +
            QStringLiteral(" could not be written")));
        QCOMPARE(prompts->shown.back().text,
                 QStringLiteral("File ") + fractalPath +
                     QStringLiteral(" could not be written: cannot write: File too large.\rNo "
                                    "file on disk has been changed."));
        // Neither failure left a file: big.bmp does not exist, and old.mnd holds its old bytes.
        QVERIFY(!QFile::exists(PathIn(QStringLiteral("big.bmp"))));
        QCOMPARE(ReadFile(fractalPath), QByteArray(1023, 'o'));
        QCOMPARE(Text(form->document().FractalList[1].ImageFile), QStringLiteral("pic.png"));
        // The failures changed neither the link nor the run state.
        QCOMPARE(form->document().CurrentFractal.RunState, state);
    }

    // Save, Save Image and Save List write through a link to the file it names; the link
    // stays.
    void savesWriteThroughLinks() {
        // Two entries, so Save List writes 2 x 1023 bytes.
        StoreEntries(2);
        QVERIFY(form->setImageSize(64, 64));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("real")));
        const QStringList names = {QStringLiteral("f.mnd"), QStringLiteral("p.png"),
                                   QStringLiteral("l.mnl")};
        // Each name is a link to a 10-byte file in real. The target is relative, so it is resolved
        // from the link's own folder.
        for (const QString& name : names) {
            WriteFile(PathIn(QStringLiteral("real/") + name), QByteArray(10, 'o'));
            QVERIFY(QFile::link(QStringLiteral("real/") + name, PathIn(name)));
        }
        prompts->answers = {Prompts::Answer::No}; // not the picture too
        prompts->paths = {PathIn(names[0]), PathIn(names[1]), PathIn(names[2])};
        form->saveFractalFile();
        const QByteArray saved = BytesOf(form->document().CurrentFractal);
        form->saveImage();
        form->saveList();
        // Only the question about the picture appeared; no write reported a problem.
        QCOMPARE(prompts->shown.size(), 1u); // only the question about the picture
        for (const QString& name : names)
            QVERIFY2(QFileInfo(PathIn(name)).isSymLink(), qPrintable(name));
        QCOMPARE(ReadFile(PathIn(QStringLiteral("real/f.mnd"))), saved);
        QVERIFY(ReadFile(PathIn(QStringLiteral("real/p.png"))).startsWith("\x89PNG"));
        QCOMPARE(ReadFile(PathIn(QStringLiteral("real/l.mnl"))).size(), 2 * 1023);
        // The real folder holds only the three files, hidden ones included, so no temporary file
        // was left behind.
        QCOMPARE(QDir(dir->path() + QStringLiteral("/real")).entryList(QDir::Files | QDir::Hidden),
                 QStringList(
                     {QStringLiteral("f.mnd"), QStringLiteral("l.mnl"), QStringLiteral("p.png")}));
    }

    // A file that has its name is in place even when its folder cannot be synced afterwards:
    // the command goes on as after any write, and says what it could not make sure of.
    void aFailedFolderSyncAfterASaveIsAWarning() {
        StoreEntries(2);
        QVERIFY(form->setImageSize(64, 64));
        prompts->answers = {Prompts::Answer::No}; // not the picture too
        const QStringList names = {QStringLiteral("f.mnd"), QStringLiteral("p.png"),
                                   QStringLiteral("l.mnl")};
        prompts->paths = {PathIn(names[0]), PathIn(names[1]), PathIn(names[2])};
        // Folder syncs fail only during the three saves and work again after them.
        failDirectorySyncs = true;
        form->saveFractalFile();
        form->saveImage();
        form->saveList();
        failDirectorySyncs = false;
        // Four boxes: the picture question, then one warning per save.
        QCOMPARE(prompts->shown.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(prompts->shown[i + 1].kind, Prompts::Kind::Warning);
            QCOMPARE(prompts->shown[i + 1].text,
                     QStringLiteral("File ") + PathIn(names[i]) +
                         QStringLiteral(" is written, but the folder ") + dir->path() +
                         QStringLiteral(" could not be synced to the disk, so the new file may "
                                        "not survive a power loss: Input/output error."));
        }
        // The files are in place at their full sizes despite the warnings.
        QCOMPARE(ReadFile(PathIn(names[0])).size(), 1023);
        QVERIFY(ReadFile(PathIn(names[1])).startsWith("\x89PNG"));
        QCOMPARE(ReadFile(PathIn(names[2])).size(), 2 * 1023);
        // The entry links the picture and reads Saved, as after any successful write.
        QCOMPARE(Text(form->document().FractalList[2].ImageFile), QStringLiteral("p.png"));
        QCOMPARE(form->document().FractalList[2].RunState, std::uint8_t(5)); // "Saved"
    }

    // The names proposed hold nothing that cannot be in a file name.
    void proposedNamesAreFileNames() {
        StoreEntries(1);
        // "/" cannot be in a file name, so the proposed names show it as "_".
        controls.nameEdit->setText(QStringLiteral("12/05val"));
        // Yes to the picture, with both dialogs cancelled, so only the proposed names are checked.
        prompts->answers = {Prompts::Answer::Yes};
        prompts->paths = {std::nullopt, std::nullopt};
        form->saveFractalFile(); // Save Image first, then Save
        QCOMPARE(prompts->dialogs.size(), 2u);
        QCOMPARE(prompts->dialogs[0].FileName, QStringLiteral("12_05val.bmp"));
        QCOMPARE(prompts->dialogs[1].FileName, QStringLiteral("12_05val.mnd"));
    }

    // A list of three added at entry 5 makes entries 6 to 8 under generated names and empty
    // comments, everything else as read; the buttons of the List page run the same command.
    void addListAppendsUnderGeneratedNames() {
        // Five entries are stored, so the list goes in after entry 5.
        StoreEntries(5);
        std::vector<FractalRecord> records{SavedFractal("one"), SavedFractal("two"),
                                           SavedFractal("three")};
        // Julia set to 1 gives the second added entry a Julia name; the others get Mand names.
        records[1].Julia = 1;
        records[2].RunState = 2;
        const auto bytes = ListBytes(records);
        WriteFile(PathIn(QStringLiteral("three.mnl")),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
        controls.nameEdit->setText(QStringLiteral("Fifth"));
        const QString stateShown = formControls.runStateLabel->text();

        prompts->paths.push_back(PathIn(QStringLiteral("three.mnl")));
        controls.addListButton->click();
        QCOMPARE(prompts->dialogs.back().Title, QStringLiteral("Add a Mandelbrot File List"));
        QCOMPARE(form->document().CurrentIndex, 8);
        QCOMPARE(Text(form->document().FractalList[5].Name), QStringLiteral("Fifth"));
        // Each name is a prefix for the kind of fractal, followed by the entry's number in three
        // digits.
        const QStringList names{QStringLiteral("Mand006"), QStringLiteral("Julia007"),
                                QStringLiteral("Mand008")};
        for (int i = 0; i < 3; ++i) {
            FractalRecord expected = records[i];
            expected.Name = names[i].toStdString();
            expected.Comments = "";
            QVERIFY2(form->document().FractalList[6 + i] == expected, qPrintable(names[i]));
        }
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Mand008"));
        QCOMPARE(controls.commentsEdit->toPlainText(), QString());
        QCOMPARE(controls.listEntryBox->currentIndex(), 8);
        // Adding a list does not change the run state shown.
        QCOMPARE(formControls.runStateLabel->text(), stateShown);
        QVERIFY(!form->isDrawing());
    }

    // A list added while a drawing runs goes in before it; the drawing, when it ends, is stored
    // with its own parameters after the added entries.
    void addListDuringADrawingKeepsTheDrawnFractal() {
        WriteFile(PathIn(QStringLiteral("two.mnl")),
                  BytesOf(SavedFractal("one")) + BytesOf(SavedFractal("two")));
        // A small square picture keeps the drawing short.
        shown->UseSquarePicture(64);
        controls.iterationsEdit->setText(QStringLiteral("321"));
        form->startOrStop();
        QVERIFY(form->isDrawing());
        prompts->paths.push_back(PathIn(QStringLiteral("two.mnl")));
        // The list is added while the drawing runs. Its two records become entries 1 and 2.
        form->addList();
        QCOMPARE(form->document().CurrentIndex, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isDrawing(), DrawingTimeout);
        // When the drawing ends, it is stored as entry 3.
        QCOMPARE(form->document().CurrentIndex, 3);
        QCOMPARE(Text(form->document().FractalList[1].CenterR), QStringLiteral("-0.5"));
        QCOMPARE(Text(form->document().FractalList[2].CenterR), QStringLiteral("-0.5"));
        const FractalRecord& drawn = form->document().FractalList[3];
        QCOMPARE(Text(drawn.Iteract), QStringLiteral("321"));
        QCOMPARE(Text(drawn.Name), QStringLiteral("Mand003"));
        QCOMPARE(Text(drawn.CenterR), controls.centreRealEdit->text());
        // The drawn entry has the drawing's centre, not the -0.5 of the files added meanwhile.
        QVERIFY(Text(drawn.CenterR) != QStringLiteral("-0.5"));
        QCOMPARE(formControls.runStateLabel->text(), QStringLiteral("Done"));
    }

    // Only whole records count: a tail shorter than a record is ignored.
    void addListTakesWholeRecordsOnly_data() {
        // Each row gives the file size and how many records must be added. resize cuts the two
        // records short or pads them with 'z'.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("added");
        QTest::newRow("shorter than a record") << 1022 << 0;
        QTest::newRow("one fractal file") << 1023 << 1;
        QTest::newRow("two and a half") << 2046 + 500 << 2;
    }
    void addListTakesWholeRecordsOnly() {
        QFETCH(int, size);
        QFETCH(int, added);
        QByteArray bytes = BytesOf(SavedFractal("a")) + BytesOf(SavedFractal("b"));
        bytes.resize(size, 'z');
        WriteFile(PathIn(QStringLiteral("part.mnl")), bytes);
        prompts->paths.push_back(PathIn(QStringLiteral("part.mnl")));
        form->addList();
        QCOMPARE(form->document().CurrentIndex, added);
        // A tail shorter than a record is dropped without a word.
        QVERIFY(prompts->shown.empty());
    }

    // Add List reads only regular files: a pipe would make the window wait for its writer.
    void addListRefusesWhatItCannotRead() {
        StoreEntries(2);
        const QString fifo = PathIn(QStringLiteral("fifo.mnl"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString folder = PathIn(QStringLiteral("folder.mnl"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.mnl")));
        const QString missing = PathIn(QStringLiteral("missing.mnl"));
        // Unlike Open, a folder is reported with the system's reason, and a missing file too.
        const QStringList reasons{QStringLiteral("it is not a regular file"),
                                  QStringLiteral("Is a directory"),
                                  QStringLiteral("No such file or directory")};
        const QStringList paths{fifo, folder, missing};
        for (qsizetype i = 0; i < paths.size(); ++i) {
            prompts->shown.clear();
            prompts->paths.push_back(paths[i]);
            form->addList();
            QCOMPARE(prompts->shown.size(), 1u);
            QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
            QCOMPARE(prompts->shown[0].text, QStringLiteral("File ") + paths[i] +
                                                 QStringLiteral(" cannot be read: ") + reasons[i]);
            // Each failure leaves the two stored entries as they were.
            QCOMPARE(form->document().CurrentIndex, 2);
        }
    }

    // More records than a list holds: the first 32767 are added, a step at a time with the
    // window answering between steps and the gauge showing how far it got, and the user is
    // told that the rest was left out. Save List then writes every kept entry, oldest first.
    void addingALongListKeepsTheWindowAnsweringAndSaysWhatWasLeftOut() {
        // 40000 records, told apart by Iteract 100 + i.
        std::vector<FractalRecord> records(40000, SavedFractal("many"));
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i].Iteract = std::to_string(100 + i);
        const auto bytes = ListBytes(records);
        const QString path = PathIn(QStringLiteral("many.mnl"));
        WriteFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size())));

        QList<int> gaugeSeen;
        bool answeredWhileAdding = false;
        // The timer fires on the first turn of the event loop after addList returns. Seeing adding
        // still in progress then shows the work goes on in steps.
        QTimer::singleShot(0, form, [&] { answeredWhileAdding = form->isAddingList(); });
        prompts->paths.push_back(path);
        form->addList();
        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("File ") + path +
                     QStringLiteral(" holds 40000 records; a list holds at most 32767.\rThe "
                                    "first 32767 are added, the rest is left out."));
        QVERIFY(form->isAddingList()); // the command has returned to the event loop
        // Events are pumped until adding ends, noting each new gauge value.
        while (form->isAddingList()) {
            QCoreApplication::processEvents();
            if (gaugeSeen.isEmpty() ||
                gaugeSeen.back() != formControls.progressGauge->percentShaded())
                gaugeSeen << formControls.progressGauge->percentShaded();
        }
        QVERIFY(answeredWhileAdding);
        // More than ten distinct values, never decreasing, ending at 100.
        QVERIFY2(gaugeSeen.size() > 10, qPrintable(QString::number(gaugeSeen.size())));
        QVERIFY(std::is_sorted(gaugeSeen.begin(), gaugeSeen.end()));
        QCOMPARE(gaugeSeen.back(), 100);

        // 32767 stores: 32 times round the 999 slots, then 799 more.
        QCOMPARE(form->document().CurrentIndex, 799);
        // The last record added, number 32767, is at 799, since 32767 = 32 x 999 + 799.
        QCOMPARE(Text(form->document().FractalList[799].Iteract), QString::number(100 + 32766));
        QCOMPARE(Text(form->document().FractalList[799].Name), QStringLiteral("Mand799"));
        // Entry 800 holds the record stored 998 stores before the last, the oldest still kept.
        QCOMPARE(Text(form->document().FractalList[800].Iteract),
                 QString::number(100 + 32766 - 998));
        // 1000 items: entry 0 and the 999 slots.
        QCOMPARE(controls.listEntryBox->count(), 1000);
        QCOMPARE(controls.listEntryBox->currentIndex(), 799);
        QCOMPARE(controls.listEntryBox->itemText(800), QStringLiteral("Mand800"));
        QCOMPARE(controls.nameEdit->text(), QStringLiteral("Mand799"));

        const QString saved = PathIn(QStringLiteral("saved.mnl"));
        prompts->paths.push_back(saved);
        form->saveList();
        const QByteArray written = ReadFile(saved);
        // All 999 kept entries are written, oldest first: entry 800 begins the file and 799 ends
        // it.
        QCOMPARE(written.size(), 999 * 1023);
        QCOMPARE(written.left(1023), BytesOf(form->document().FractalList[800]));
        QCOMPARE(written.right(1023), BytesOf(form->document().FractalList[799]));
    }

    // Entries 1 to the current one, 1023 bytes each, with the name shown for the current one;
    // the saved list read back by Add List gives the same fractals.
    void saveListWritesEveryStoredEntry() {
        StoreEntries(3);
        // The typed name is for the current entry, 3, and must reach the list before it is
        // written.
        controls.nameEdit->setText(QStringLiteral("Renamed"));
        const QString path = PathIn(QStringLiteral("List.mnl"));
        prompts->paths.push_back(path);
        controls.saveListButton->click();

        const QByteArray written = ReadFile(path);
        // Three entries of 1023 bytes each.
        QCOMPARE(written.size(), 3069);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(written.mid((i - 1) * 1023, 1023), BytesOf(form->document().FractalList[i]));
        QCOMPARE(Text(form->document().FractalList[3].Name), QStringLiteral("Renamed"));
        QVERIFY(form->document().CurrentFractal == form->document().FractalList[3]);
        // Only List.mnl is in the folder, so no temporary file was left behind.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("List.mnl")});

        prompts->paths.push_back(path);
        form->addList();
        // The three records read back are added after entry 3, so the index becomes 6 with the
        // same iteration counts.
        QCOMPARE(form->document().CurrentIndex, 6);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(form->document().FractalList[3 + i].Iteract.Get(),
                     form->document().FractalList[i].Iteract.Get());
    }

    void saveListWithoutStoredFractalsIsRefused() {
        // With nothing stored, Save List is refused before any dialog.
        form->saveList();
        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Error);
        QCOMPARE(prompts->shown[0].text, QStringLiteral("You can't save if you have no image!"));
        QVERIFY(prompts->dialogs.empty());
    }

    // A write that fails part-way (the disk full) is reported, and the old list stays whole.
    void failedListWriteIsReportedAndKeepsTheOldFile() {
        StoreEntries(3);
        const QString path = PathIn(QStringLiteral("old.mnl"));
        const QByteArray old(1023, 'o');
        WriteFile(path, old);
        {
            // The limit of 2000 bytes is below the 3069 that three entries need, so the write
            // fails part-way.
            const FileSizeLimit limit(2000);
            QVERIFY(limit.Active());
            prompts->paths.push_back(path);
            form->saveList();
        }
        QCOMPARE(prompts->shown.size(), 1u);
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Error);
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("File ") + path +
                     QStringLiteral(" could not be written: cannot write: File too large.\rNo "
                                    "file on disk has been changed."));
        // The old file keeps its bytes, and no other file was left in the folder.
        QCOMPARE(ReadFile(path), old);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("old.mnl")});
        // After the error the Parameters window is on top again.
        QVERIFY(ParametersOnTop());
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
