// Open, Save, Save Image, Add List and Save List. Every write goes through a temporary file
// that replaces the target only when complete; a failed write is reported and changes nothing.
#include "gui/FileCommands.h"

#include "core/files/BitmapFileSize.h"
#include "core/files/FileNames.h"
#include "core/files/ImageWriter.h"
#include "core/files/RecordFile.h"
#include "core/files/SavedPictureView.h"
#include "core/record/RunState.h"
#include "gui/DrawingControl.h"
#include "gui/RecordText.h"
#include "gui/document/FractalDocument.h"
#include "gui/document/ListFileAdding.h"
#include "gui/picture/PictureBuffer.h"
#include "gui/windows/FloatingWindowSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

const QString FractalFilter = QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*");
const QString ListFilter = QStringLiteral(
    "Mandelbrot File List(*.mnl)|*.mnl|Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*");
// PNG is offered beside the bitmap; the extension chosen decides the format.
const QString ImageFilter =
    QStringLiteral("Immagini (*.bmp)|*.bmp|Immagini PNG (*.png)|*.png|Tutti i file|*.*");
const QString NoImageMessage = QStringLiteral("You can't save if you have no image!");

// A file that exists but cannot be read says why, with the system's reason.
QString FileCannotBeReadMessage(const QString& path, const std::string& why) {
    return QStringLiteral("File ") + path + QStringLiteral(" cannot be read: ") +
           QString::fromStdString(why);
}

// A BMP shorter than its pixels need: the reader would fill the missing rows with leftovers.
bool IsCutShortBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false; // the reader says it cannot read it
    const QByteArray header = file.read(BitmapHeaderBytes);
    const std::optional<std::uint64_t> needed =
        BitmapFileSizeNeeded(std::span(reinterpret_cast<const std::uint8_t*>(header.constData()),
                                       static_cast<std::size_t>(header.size())));
    return needed && *needed > static_cast<std::uint64_t>(file.size());
}

std::filesystem::path PathOf(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// The floating windows would cover a command's dialogs and message boxes: they leave the
// stay-on-top style for as long as this lives, on every way out of the command. Save runs Save
// Image inside it: only the outermost command gives the style back.
class FloatingWindowsBehind {
public:
    explicit FloatingWindowsBehind(FloatingWindowSet& windows) : windows_(windows) {
        if (depth_++ == 0) windows_.setOnTop(false);
    }
    FloatingWindowsBehind(const FloatingWindowsBehind&) = delete;
    FloatingWindowsBehind& operator=(const FloatingWindowsBehind&) = delete;
    ~FloatingWindowsBehind() {
        if (--depth_ == 0) windows_.setOnTop(true);
    }

private:
    FloatingWindowSet& windows_;
    static inline int depth_ = 0;
};

} // namespace

FileCommands::FileCommands(FractalDocument& document, DrawingControl& drawing,
                           FloatingWindowSet& floatingWindows, ListFileAdding& listAdding,
                           Prompts& prompts)
    : document_(document), drawing_(drawing), floatingWindows_(floatingWindows),
      listAdding_(listAdding), prompts_(prompts) {}

Prompts::FileDialog FileCommands::fileDialog(const QString& title, const QString& extension,
                                             const QString& filter,
                                             const QString& proposedName) const {
    Prompts::FileDialog dialog;
    dialog.Title = title;
    dialog.DefaultExtension = extension;
    dialog.Filter = filter;
    dialog.FileName = proposedName;
    dialog.Directory = lastFolder_;
    // Only save dialogs read it. Every one asks, Save List's too even before any other save, so
    // that no file is replaced unasked.
    dialog.PromptBeforeReplacing = true;
    return dialog;
}

std::optional<QString> FileCommands::chooseFileToOpen(const Prompts::FileDialog& dialog) {
    const std::optional<QString> path = prompts_.openFile(dialog);
    if (path) {
        const QFileInfo chosen(*path);
        lastOpenedName_ = chosen.fileName();
        lastFolder_ = chosen.absolutePath();
    }
    return path;
}

std::optional<QString> FileCommands::chooseFileToSave(const Prompts::FileDialog& dialog) {
    const std::optional<QString> path = prompts_.saveFile(dialog);
    if (path) lastFolder_ = QFileInfo(*path).absolutePath();
    return path;
}

void FileCommands::reportWriteFailure(const QString& path, const QString& reason) {
    QString text = QStringLiteral("File ") + path + QStringLiteral(" could not be written");
    if (!reason.isEmpty()) text += QStringLiteral(": ") + reason;
    prompts_.error(text + QStringLiteral(".\rNo file on disk has been changed."));
}

void FileCommands::reportWriteWarning(const QString& path, const QString& warning) {
    if (warning.isEmpty()) return;
    prompts_.warning(QStringLiteral("File ") + path + QStringLiteral(" is written, but ") +
                     warning + QLatin1Char('.'));
}

// ---------------------------------------------------------------------------------------------
// Open

void FileCommands::openFractalFile() {
    document_.SyncListFromWindow();
    std::optional<FloatingWindowsBehind> behind(std::in_place, floatingWindows_);

    const auto path =
        chooseFileToOpen(fileDialog(QStringLiteral("Open a Mandelbrot File"), QStringLiteral("mnd"),
                                    FractalFilter, lastOpenedName_));
    if (!path) return;
    // Read-only: a write-protected fractal file opens like any other.
    std::string whyUnreadable;
    const std::optional<LoadedFractal> loaded = ReadFractalFile(PathOf(*path), &whyUnreadable);
    if (!loaded) {
        prompts_.warning(whyUnreadable.empty() ? QStringLiteral("File ") + *path +
                                                     QStringLiteral(" is not a valid Quintara file")
                                               : FileCannotBeReadMessage(*path, whyUnreadable));
        return;
    }
    if (loaded->WasOldVersion)
        prompts_.warning(QStringLiteral("File ") + *path +
                         QStringLiteral(" appears to be an old version file."));

    // The entry now current is the previous fractal's: a drawing that is refused must leave it
    // exactly as it was.
    const int previousEntry = document_.CurrentIndex;
    const std::optional<FractalRecord> previousRecord =
        document_.FractalList.Filled(previousEntry)
            ? std::optional<FractalRecord>(document_.FractalList[previousEntry])
            : std::nullopt;
    FractalRecord& current = document_.CurrentFractal;
    current = loaded->Record;
    document_.SetRunState(current.RunState);
    if (current.ImageFile.Get() != NoImageFile && !showSavedPicture(*path))
        current.ImageFile = NoImageFile;

    // The file's name and comment are set aside; the window's stay while the record is shown.
    const std::string openedName(current.Name.Get());
    const std::string openedComments(current.Comments.Get());
    current.Name = document_.typedName();
    current.Comments = document_.typedComments();
    document_.ShowRecordInWindow();
    behind.reset();

    // The opened fractal's entry gets the file's name and comment once it is stored: at once
    // when its picture is shown, at the end of its drawing otherwise.
    const auto keepNameAndComments = [this, openedName, openedComments] {
        document_.showNameAndComments(openedName, openedComments);
        document_.SyncListFromWindow();
    };
    if (current.ImageFile.Get() == NoImageFile) {
        drawing_.startOrStop();
        if (drawing_.isDrawing()) {
            drawing_.callAfterDrawingStored(keepNameAndComments);
            return;
        }
        // Refused (its message is shown): nothing was stored, so no entry takes the file's
        // name, comment or run state.
        if (previousRecord && document_.CurrentIndex == previousEntry)
            document_.FractalList[previousEntry] = *previousRecord;
        return;
    } else {
        document_.StoreCurrentFractal();
    }
    keepNameAndComments();
}

bool FileCommands::showSavedPicture(const QString& fractalPath) {
    const std::string imageFile = document_.CurrentFractal.ImageFile.Get();
    const QString shownName = FromRecordText(imageFile);
    const QString notFound = QStringLiteral("File ") + shownName + QStringLiteral(" not found");
    // Only the bare name counts, looked up beside the fractal file.
    const std::optional<std::string> bare = BareFileName(imageFile);
    if (!bare) {
        prompts_.warning(notFound);
        return false;
    }
    QImageReader reader(QFileInfo(fractalPath).absoluteDir().filePath(FromRecordText(*bare)));
    if (!QFileInfo(reader.fileName()).isFile() || !QFileInfo(reader.fileName()).isReadable()) {
        prompts_.warning(notFound);
        return false;
    }
    const QString unreadable =
        FromRecordText(CannotShowPictureMessage(imageFile, "it is not a readable picture"));
    const QSize size = reader.size();
    if (!size.isValid() || IsCutShortBitmap(reader.fileName())) {
        prompts_.warning(unreadable);
        return false;
    }
    const SavedPictureView view =
        SavedPictureViewFor(document_.CurrentFractal, size.width(), size.height());
    if (!view.Usable()) {
        prompts_.warning(FromRecordText(view.Problem));
        return false;
    }
    const QImage picture = reader.read();
    std::optional<ImageBuffer> pixels;
    if (!picture.isNull() && picture.size() == size) pixels = BufferOf(picture);
    if (!pixels) {
        prompts_.warning(unreadable);
        return false;
    }
    drawing_.showOpenedPicture(std::move(*pixels));
    document_.setViewMapping(view.View);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Save

void FileCommands::saveFractalFile() {
    const FloatingWindowsBehind behind(floatingWindows_);
    document_.SyncListFromWindow();
    if (document_.CurrentFractal.RunState == ToByte(RunStateCode::None)) {
        prompts_.error(NoImageMessage);
        return;
    }
    if (document_.CurrentFractal.ImageFile.Get() == NoImageFile) {
        const Prompts::Answer answer = prompts_.show(
            Prompts::Kind::Confirmation, QStringLiteral("Do you want to save image too ?"),
            Prompts::Buttons::YesNoCancel);
        if (answer == Prompts::Answer::Cancel) return;
        // The fractal is saved whether or not the picture was.
        if (answer == Prompts::Answer::Yes) saveImage();
    }

    const auto path = chooseFileToSave(
        fileDialog(QStringLiteral("Save a Mandelbrot File"), QStringLiteral("mnd"), FractalFilter,
                   FromRecordText(DefaultFractalFileName(document_.CurrentFractal.Name.Get()))));
    if (!path) return;

    // The state is set before writing, so that the file says "Saved".
    const std::uint8_t previousState = document_.CurrentFractal.RunState;
    document_.SetRunState(ToByte(RunStateCode::Saved));
    const FractalRecord record = document_.CurrentFractal;
    const FileWriteResult written =
        WriteFileReplacing(PathOf(*path), ListBytes(std::span(&record, 1)));
    if (!written) {
        document_.SetRunState(previousState);
        reportWriteFailure(*path, QString::fromStdString(written.Error));
        return;
    }
    document_.FractalList[document_.CurrentIndex] = document_.CurrentFractal;
    reportWriteWarning(*path, QString::fromStdString(written.Warning));
}

// ---------------------------------------------------------------------------------------------
// Save Image

void FileCommands::saveImage() {
    const FloatingWindowsBehind behind(floatingWindows_);
    if (document_.CurrentFractal.RunState == ToByte(RunStateCode::Stopped) &&
        prompts_.show(Prompts::Kind::Confirmation,
                      QStringLiteral("Are you sure to save this incomplete image?"),
                      Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    document_.SyncListFromWindow();

    const auto path = chooseFileToSave(
        fileDialog(QStringLiteral("Save Image File"), QStringLiteral("bmp"), ImageFilter,
                   FromRecordText(DefaultImageFileName(document_.CurrentFractal.Name.Get()))));
    if (!path) return;

    // The picture goes under the bare name its fractal links to, in the chosen folder.
    const QFileInfo chosen(*path);
    const std::optional<std::string> bare = BareFileName(ToRecordText(chosen.fileName()));
    if (!bare) {
        reportWriteFailure(*path, QStringLiteral("it names no file"));
        return;
    }
    const QString target = chosen.absoluteDir().filePath(FromRecordText(*bare));
    if (!ImageFormatForPath(PathOf(target))) {
        reportWriteFailure(target, QStringLiteral("pictures are written as .bmp or .png files"));
        return;
    }
    const ImageWriteResult written = WriteImageFile(document_.ImageBitmap, PathOf(target));
    if (!written.Written()) {
        reportWriteFailure(target, QString::fromStdString(written.Error));
        return;
    }
    document_.CurrentFractal.ImageFile = *bare;
    document_.FractalList[document_.CurrentIndex] = document_.CurrentFractal;
    reportWriteWarning(target, QString::fromStdString(written.Warning));
}

// ---------------------------------------------------------------------------------------------
// Lists

void FileCommands::addList() {
    const FloatingWindowsBehind behind(floatingWindows_);
    const auto path =
        chooseFileToOpen(fileDialog(QStringLiteral("Add a Mandelbrot File List"),
                                    QStringLiteral("mnl"), ListFilter, lastOpenedName_));
    if (!path) return;
    // Each whole record becomes a new entry under a generated name and an empty comment.
    listAdding_.add(*path);
}

void FileCommands::saveList() {
    const FloatingWindowsBehind behind(floatingWindows_);
    document_.SyncListFromWindow();
    if (document_.CurrentIndex <= 0) {
        prompts_.error(NoImageMessage);
        return;
    }
    const auto path = chooseFileToSave(fileDialog(QStringLiteral("Save a Mandelbrot File List"),
                                                  QStringLiteral("mnl"), ListFilter,
                                                  FromRecordText(DefaultListFileName)));
    if (!path) return;
    const std::vector<FractalRecord> entries =
        document_.FractalList.StoredEntries(document_.CurrentIndex);
    const FileWriteResult written = WriteFileReplacing(PathOf(*path), ListBytes(entries));
    if (!written)
        reportWriteFailure(*path, QString::fromStdString(written.Error));
    else
        reportWriteWarning(*path, QString::fromStdString(written.Warning));
}
