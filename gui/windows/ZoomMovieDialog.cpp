// File > Make Zoom Movie: the settings, and the movie made on a worker thread.
#include "gui/windows/ZoomMovieDialog.h"

#include "cli/ZoomMovieJob.h"
#include "core/engine/WorkerPool.h"
#include "core/movie/ZoomMoviePlan.h"
#include "gui/widgets/ProgressGauge.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace {

// One offered movie format: Caption is the text shown in formatBox, Extension the suffix given to
// file names, and Filter the pattern handed to the save prompt. A format's index in Formats is its
// index in formatBox, because the box is filled from this array in order; makeMovie relies on
// that, taking index 0 as MP4 and any other as WebM.
struct FormatChoice {
    const char* Caption;
    const char* Extension;
    const char* Filter;
};

constexpr FormatChoice Formats[] = {
    {"MP4 (H.264)", "mp4", "MP4 Video (*.mp4)|*.mp4"},
    {"WebM (VP9)", "webm", "WebM Video (*.webm)|*.webm"},
};

// Turns a record's size text into an even frame side, or gives fallback when the text holds no
// number. std::stoi reads leading digits and stops, so "641" gives 640 and "12a" gives 12 before
// the clamp, while "abc", or a number too large for int, throws and yields fallback.
int EvenSize(const std::string& text, int fallback) {
    try {
        const int value = std::stoi(text);
        // Subtracting the remainder rounds toward zero to an even value (641 becomes 640), and the
        // clamp then keeps it within the range the spin boxes accept.
        return std::clamp(value - value % 2, SmallestFrameSide, LargestFrameSide);
    } catch (const std::exception&) {
        return fallback;
    }
}

// The job's messages start in lower case, to follow "quintara-render: " on a terminal, and
// break lines with "\n" where message boxes take "\r".
QString Sentence(const std::string& text) {
    // For example "cannot write\nthe file" becomes "Cannot write\rthe file."; the capital and the
    // final full stop are added only when missing.
    QString sentence = QString::fromStdString(text);
    sentence.replace('\n', '\r');
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith('.')) sentence += '.';
    return sentence;
}

} // namespace

// The timer is a child of the dialog, so Qt deletes it with the dialog.
ZoomMovieDialog::ZoomMovieDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), progressTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("zoomMovieDialog"));
    setWindowTitle(QStringLiteral("Make Zoom Movie"));
    // The floating windows stay on top of the program's windows; the dialog, which stays open
    // while the movie is made, must not be hidden under them.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    secondsEdit = new QDoubleSpinBox(this);
    secondsEdit->setRange(0.1, 3600.0);
    secondsEdit->setDecimals(1);
    secondsEdit->setValue(10.0);
    secondsEdit->setSuffix(QStringLiteral(" s"));
    framesPerSecondEdit = new QSpinBox(this);
    framesPerSecondEdit->setRange(1, LargestFramesPerSecond);
    framesPerSecondEdit->setValue(30);
    widthEdit = new QSpinBox(this);
    heightEdit = new QSpinBox(this);
    for (QSpinBox* side : {widthEdit, heightEdit}) {
        // Videos carry colour at half resolution: even sides only.
        side->setRange(SmallestFrameSide, LargestFrameSide);
        // A step of 2 keeps the arrows on even sides from an even start, but a typed odd value is
        // still accepted; makeMovie refuses it before starting.
        side->setSingleStep(2);
    }
    widthEdit->setValue(640);
    heightEdit->setValue(480);
    startMagnificationEdit = new QLineEdit(QStringLiteral("0.4"), this);
    formatBox = new QComboBox(this);
    // Filled in array order, so formatBox's current index can index Formats directly in chooseFile
    // and followFormat.
    for (const FormatChoice& format : Formats)
        formatBox->addItem(QString::fromLatin1(format.Caption));
    fileEdit = new QLineEdit(this);
    browseButton = new QPushButton(QStringLiteral("Browse…"), this);
    progressGauge = new ProgressGauge(this);
    progressGauge->setMinimumWidth(240);
    progressGauge->setFixedHeight(20);
    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    makeButton = new QPushButton(QStringLiteral("Make"), this);
    makeButton->setDefault(true);
    stopButton = new QPushButton(QStringLiteral("Stop"), this);
    stopButton->setEnabled(false);
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    // The tests look controls up by these object names, so renaming one breaks them.
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {secondsEdit, "secondsEdit"},
             {framesPerSecondEdit, "framesPerSecondEdit"},
             {widthEdit, "widthEdit"},
             {heightEdit, "heightEdit"},
             {startMagnificationEdit, "startMagnificationEdit"},
             {formatBox, "formatBox"},
             {fileEdit, "fileEdit"},
             {browseButton, "browseButton"},
             {progressGauge, "progressGauge"},
             {statusLabel, "statusLabel"},
             {makeButton, "makeButton"},
             {stopButton, "stopButton"},
             {closeButton, "closeButton"}})
        control->setObjectName(QLatin1String(name));

    auto* size = new QHBoxLayout;
    size->addWidget(widthEdit);
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(heightEdit);
    auto* file = new QHBoxLayout;
    file->addWidget(fileEdit, 1);
    file->addWidget(browseButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Length:"), secondsEdit);
    form->addRow(QStringLiteral("Frames per second:"), framesPerSecondEdit);
    form->addRow(QStringLiteral("Frame size:"), size);
    form->addRow(QStringLiteral("Start magnification:"), startMagnificationEdit);
    form->addRow(QStringLiteral("Format:"), formatBox);
    form->addRow(QStringLiteral("File:"), file);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(makeButton);
    buttons->addWidget(stopButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progressGauge);
    layout->addWidget(statusLabel);
    layout->addLayout(buttons);

    connect(browseButton, &QPushButton::clicked, this, &ZoomMovieDialog::chooseFile);
    // Changing the format renames a file already typed in, so its extension keeps matching the
    // chosen format.
    connect(formatBox, &QComboBox::currentIndexChanged, this, &ZoomMovieDialog::followFormat);
    connect(makeButton, &QPushButton::clicked, this, &ZoomMovieDialog::makeMovie);
    connect(stopButton, &QPushButton::clicked, this, &ZoomMovieDialog::stopMovie);
    // Close goes through reject, which stops a running movie first.
    connect(closeButton, &QPushButton::clicked, this, &ZoomMovieDialog::reject);
    // The worker only writes an atomic; this 100 ms poll is what moves the gauge, on the GUI
    // thread.
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &ZoomMovieDialog::showProgress);
}

ZoomMovieDialog::~ZoomMovieDialog() {
    // Asking the job to stop before joining lets join return once the job next checks ShouldStop,
    // instead of waiting for the whole movie.
    stopAsked_ = true;
    if (worker_.joinable()) worker_.join();
}

void ZoomMovieDialog::setFractal(const FractalRecord& fractal) {
    fractal_ = fractal;
    // A text that is not a number keeps the spin box's current value as the proposed side.
    widthEdit->setValue(EvenSize(fractal.Width.Get(), widthEdit->value()));
    heightEdit->setValue(EvenSize(fractal.Height.Get(), heightEdit->value()));
}

QString ZoomMovieDialog::keyframeFolderFor(const QString& moviePath) {
    // For example "/tmp/zoom.mp4" gives "/tmp/zoom.mp4.keyframes"; makeMovie hands this folder to
    // the job for its keyframes.
    return moviePath + QStringLiteral(".keyframes");
}

void ZoomMovieDialog::chooseFile() {
    // The prompt gets the current format's filter and extension, and the current file's name and
    // folder only when the field is not empty.
    const FormatChoice& format = Formats[formatBox->currentIndex()];
    const QFileInfo current(fileEdit->text());
    const auto path = prompts_.saveFile(
        {QStringLiteral("Save the Zoom Movie"), QString::fromLatin1(format.Filter),
         QString::fromLatin1(format.Extension),
         fileEdit->text().isEmpty() ? QString() : current.fileName(),
         fileEdit->text().isEmpty() ? QString() : current.absolutePath(), true});
    // A cancelled prompt gives no path and leaves the field as it was.
    if (path) fileEdit->setText(*path);
}

void ZoomMovieDialog::followFormat() {
    // A file already named keeps its name with the format's extension.
    QString name = fileEdit->text();
    if (name.isEmpty()) return;
    const QFileInfo info(name);
    const QString extension = QString::fromLatin1(Formats[formatBox->currentIndex()].Extension);
    // A matching suffix, in any case, is left alone: "clip.MP4" stays as typed for MP4.
    if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0) return;
    // The suffix is what follows the last dot, so chopping its length plus one removes the dot
    // too: "clip.mp4" switched to WebM becomes "clip" and then "clip.webm"; "clip" with no suffix
    // just gains ".webm".
    if (!info.suffix().isEmpty()) name.chop(info.suffix().size() + 1);
    fileEdit->setText(name + '.' + extension);
}

void ZoomMovieDialog::makeMovie() {
    // A second Make while the worker thread exists is ignored.
    if (isMaking()) return;
    const ZoomMovieSettings settings{secondsEdit->value(), framesPerSecondEdit->value(),
                                     startMagnificationEdit->text().trimmed().toStdString(),
                                     ImageSize{widthEdit->value(), heightEdit->value()}};
    // The plan is checked before the size and the file, so a bad start magnification is reported
    // before the user is asked for a file name.
    auto outcome = ZoomMoviePlan::Make(fractal_, settings);
    if (!outcome.Plan) {
        prompts_.error(Sentence(outcome.Error));
        return;
    }
    // The spin boxes step by two but accept typed odd values, hence this check.
    if (widthEdit->value() % 2 != 0 || heightEdit->value() % 2 != 0) {
        prompts_.error(QStringLiteral("A video needs an even width and height."));
        return;
    }
    if (fileEdit->text().trimmed().isEmpty()) {
        // With no file named, the save prompt opens; cancelling it ends makeMovie without starting
        // anything.
        chooseFile();
        if (fileEdit->text().trimmed().isEmpty()) return;
    }
    // Brings the extension in line with the format before the path is read.
    followFormat();
    const QString path = fileEdit->text().trimmed();
    const MovieOutputKind kind =
        formatBox->currentIndex() == 0 ? MovieOutputKind::Mp4 : MovieOutputKind::WebM;

    // State is reset before the thread starts, since the worker writes permille_ and reads
    // stopAsked_ from its first moment.
    stopAsked_ = false;
    permille_ = 0;
    progressGauge->setPercentShaded(0);
    statusLabel->setText(QStringLiteral("Making the movie…"));
    setEditing(false);
    progressTimer_->start();
    // The job runs on its own thread with a pool of its own; the window hears of it through
    // the two atomics and one queued call at the end.
    worker_ = std::thread([this, plan = std::move(*outcome.Plan), path, kind] {
        ZoomMovieJobCallbacks callbacks;
        callbacks.Progress = [this](double share) {
            // share runs from 0 to 1, so 0.4567 is stored as 457 permille.
            permille_ = static_cast<int>(std::lround(share * 1000));
        };
        callbacks.ShouldStop = [this] { return stopAsked_.load(); };
        ZoomMovieJobResult result;
        try {
            // The pool lives only as long as this one job.
            WorkerPool pool;
            result =
                MakeZoomMovieFile(plan, path.toStdString(), kind,
                                  keyframeFolderFor(path).toStdString(), true, pool, callbacks);
        } catch (const std::bad_alloc&) {
            // A lack of memory, or a std::system_error, ends the job as failed input with this
            // message instead of leaving the thread through an exception.
            result = {ZoomMovieJobStatus::InputFailed, "Not enough memory to make the movie"};
        } catch (const std::system_error&) {
            result = {ZoomMovieJobStatus::InputFailed, "Not enough memory to make the movie"};
        }
        // Queued, so finishMovie runs on the dialog's own thread, where widgets may be touched,
        // after the worker has got this far.
        QMetaObject::invokeMethod(
            this, [this, result, path] { finishMovie(result, path); }, Qt::QueuedConnection);
    });
}

void ZoomMovieDialog::stopMovie() {
    if (!isMaking()) return;
    // Only a request: the job stops when it next checks ShouldStop, and finishMovie reports the
    // outcome then; Stop is disabled so it is not pressed twice.
    stopAsked_ = true;
    statusLabel->setText(QStringLiteral("Stopping…"));
    stopButton->setEnabled(false);
}

void ZoomMovieDialog::showProgress() {
    // Integer division: 457 permille shows as 45 percent.
    progressGauge->setPercentShaded(permille_.load() / 10);
}

void ZoomMovieDialog::finishMovie(const ZoomMovieJobResult& result, const QString& path) {
    // The worker posts this call as its last act, so the join waits at most for the thread to
    // leave; joining also makes isMaking false again.
    if (worker_.joinable()) worker_.join();
    progressTimer_->stop();
    setEditing(true);
    switch (result.Status) {
    case ZoomMovieJobStatus::Done:
        progressGauge->setPercentShaded(100);
        statusLabel->setText(QStringLiteral("The movie is made: %1").arg(path));
        break;
    case ZoomMovieJobStatus::Stopped:
        statusLabel->setText(
            QStringLiteral("Stopped; no movie was written. The keyframes drawn are kept."));
        break;
    case ZoomMovieJobStatus::InputFailed:
    case ZoomMovieJobStatus::OutputFailed:
        statusLabel->setText(QStringLiteral("No movie was written."));
        prompts_.error(Sentence(result.Message));
        break;
    }
    // Emitted in every outcome, after the controls are enabled again.
    emit movieFinished();
}

void ZoomMovieDialog::setEditing(bool editing) {
    // Every setting and Make follow editing; Stop takes the opposite state, and Close stays
    // enabled throughout.
    for (QWidget* control : std::initializer_list<QWidget*>{
             secondsEdit, framesPerSecondEdit, widthEdit, heightEdit, startMagnificationEdit,
             formatBox, fileEdit, browseButton, makeButton})
        control->setEnabled(editing);
    stopButton->setEnabled(!editing);
}

void ZoomMovieDialog::closeEvent(QCloseEvent* event) {
    // Closing stops the movie: the window does not go on working unseen.
    stopMovie();
    QDialog::closeEvent(event);
}

void ZoomMovieDialog::reject() {
    // The thread goes on until the job sees the stop; reject only hides the dialog, and the
    // destructor later joins the thread.
    stopMovie();
    QDialog::reject();
}
