// The main window: layout, menus, the record and list routines, the run state and status bar,
// and the drawing, driven from the event loop one unit at a time.
#include "MainWindow.h"

#include "widgets/ProgressGauge.h"
#include "record/RunState.h"
#include "engine/IntegerMath.h"
#include "engine/Palette.h"
#include "files/RecordFile.h"
#include "windows/ParametersWindow.h"
#include "widgets/SpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTime>

#include <algorithm>
#include <new>

namespace {

constexpr int StatusBarHeight = 23;
// While a progress update waits for Continue, the scan looks at the run state this often.
constexpr int PausedPollMilliseconds = 20;
// A unit should keep the window responsive: aim at about 20 ms of work.
constexpr auto UnitTarget = std::chrono::milliseconds(20);
constexpr int MaxUnitItems = 4096;

// Records hold single-byte text; the window shows it as Latin-1.
std::string ToRecordText(const QString& text) {
    return text.toLatin1().toStdString();
}
QString FromRecordText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The memo's line breaks are kept as CR LF in records, as the files have always had them.
std::string CommentsToRecord(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToRecordText(text);
}
QString CommentsFromRecord(const std::string& text) {
    QString comments = FromRecordText(text);
    comments.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return comments;
}

// The user's long time format without the parts an elapsed time or a stamp should not show:
// the time zone always, the day half (AM/PM) when asked. Quoted literals are kept.
QString LongTimeFormat(bool keepDayHalf) {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        const bool zone = c == QLatin1Char('t');
        const bool dayHalf = c == QLatin1Char('a') || c == QLatin1Char('A') ||
                             c == QLatin1Char('p') || c == QLatin1Char('P');
        if (!quoted && (zone || (dayHalf && !keepDayHalf))) continue;
        result += c;
    }
    return result.simplified();
}

// Arial, or a face of the same widths, or a condensed one: the status bar's texts must fit
// their narrow panels.
QFont ArialFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A font that sets every attribute itself, so that nothing of the window's bold form font
// reaches the control.
QFont Explicit(QFont font) {
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

MainWindow::MainWindow(Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), pool_(0) {
    CreateControls();
    CreateActions();
    CreateMenus();

    setWindowTitle(QStringLiteral("Quintara 1.5"));
    // The design size, centred on the screen.
    resize(373, 413);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }

    CurrentIndex = 0;
    gauge1->SetPercentShaded(0);
    Crono->setText(QStringLiteral("0.00.00"));
    Shape1->hide();
    StartTime = LastTick = Clock::now();

    CurrentFractal =
        StartingRecord(ToRecordText(DateTimeText() + QLatin1Char(' ') + Crono->text()));
    FractalList.Allocate(0);
    FractalList[0] = CurrentFractal;
    SetRunState(ToByte(RunStateCode::None));

    scanTimer_.setInterval(0);
    connect(&scanTimer_, &QTimer::timeout, this, &MainWindow::ScanTimeout);
    centralWidget()->installEventFilter(this);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    centralWidget()->removeEventFilter(this);
    LeaveScan();
}

// ---------------------------------------------------------------------------------------------
// Layout and menus

void MainWindow::CreateControls() {
    // The window's own font is bold 16-pixel Arial; the menu bar keeps the desktop's menu font
    // and the status bar a smaller face, so that their texts read well and fit.
    setFont(ArialFont(16, true));

    auto* client = new QWidget(this);
    setCentralWidget(client);

    PanelImage = new QFrame(client);
    PanelImage->setObjectName(QStringLiteral("PanelImage"));
    PanelImage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelImage->setLineWidth(1);

    ScrollBox1 = new QScrollArea(PanelImage);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->horizontalScrollBar()->setSingleStep(10);
    ScrollBox1->verticalScrollBar()->setSingleStep(10);
    ScrollBox1->move(0, 0);

    scrollClient_ = new QWidget;
    ScrollBox1->setWidget(scrollClient_);
    Image1 = new QLabel(scrollClient_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);
    Image1->resize(0, 0);
    Shape1 = new QFrame(scrollClient_);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->hide();

    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(StatusBarHeight);
    Panel1->setFont(Explicit(ArialFont(12, false)));

    State = new QLabel(Panel1);
    State->setObjectName(QStringLiteral("State"));
    State->setGeometry(2, 3, 93, 17);
    State->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    State->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    State->setIndent(3);

    Crono = new QLabel(Panel1);
    Crono->setObjectName(QStringLiteral("Crono"));
    Crono->setGeometry(97, 3, 57, 17);
    Crono->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Crono->setAlignment(Qt::AlignCenter);

    gauge1 = new ProgressGauge(Panel1);
    gauge1->setObjectName(QStringLiteral("gauge1"));
    gauge1->setGeometry(156, 3, 161, 17);
    // The gauge's text font: the bold 13-pixel system font.
    QFont gaugeFont = QApplication::font();
    gaugeFont.setPixelSize(13);
    gaugeFont.setBold(true);
    gauge1->SetFont(Explicit(gaugeFont));
}

void MainWindow::CreateActions() {
    // Commands that come with later work are present but disabled until they exist.
    const auto action = [this](const QString& text, bool enabled = false) {
        auto* a = new QAction(text, this);
        a->setEnabled(enabled);
        return a;
    };
    Open1 = action(QStringLiteral("&Open File"));
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = action(QStringLiteral("&Save File"));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveImage1 = action(QStringLiteral("Save &Image"));
    SaveImage1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    AddList1 = action(QStringLiteral("&Add List"));
    SaveList1 = action(QStringLiteral("Save &List"));
    Exit1 = action(QStringLiteral("&Exit"), true);

    Start1 = action(QStringLiteral("&Start"), true);
    Start1->setShortcut(QKeySequence(Qt::Key_F2));
    Pause1 = action(QStringLiteral("&Pause"), true);
    Pause1->setShortcut(QKeySequence(Qt::Key_F3));
    ZoomIn1 = action(QStringLiteral("Zoom &In"));
    ZoomOut1 = action(QStringLiteral("Zoom &Out"));
    ZoomWindow1 = action(QStringLiteral("&Zoom Window"));

    AutoHide1 = action(QStringLiteral("&Auto Hide Floating"), true);
    AutoHide1->setCheckable(true);
    AutoHide1->setChecked(true);
    Restoreoldvalues1 = action(QStringLiteral("&Restore Old Values"));
    DefaultValues1 = action(QStringLiteral("&Default Values"));
    SelectStartingFractal1 = action(QStringLiteral("&Select Starting Values"));
    TestSpeed1 = action(QStringLiteral("&Test Floating Point Speed"));

    // The check marks follow what is shown: the Parameters window and the status bar are, the
    // Toolbox does not exist yet.
    Toolbox1 = action(QStringLiteral("&Toolbox"));
    Toolbox1->setCheckable(true);
    Parameters1 = action(QStringLiteral("&Parameters"));
    Parameters1->setCheckable(true);
    Parameters1->setChecked(true);
    StatusBar1 = action(QStringLiteral("&Statusbar"));
    StatusBar1->setCheckable(true);
    StatusBar1->setChecked(true);

    Summary1 = action(QStringLiteral("Contents"));
    Tutorial1 = action(QStringLiteral("Tutorial"));
    About1 = action(QStringLiteral("&About"));

    connect(Exit1, &QAction::triggered, this, &MainWindow::Exit1Click);
    connect(Start1, &QAction::triggered, this, &MainWindow::Start1Click);
    connect(Pause1, &QAction::triggered, this, &MainWindow::Pause1Click);
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(Explicit(QApplication::font("QMenuBar")));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(Open1);
    file->addAction(Save1);
    file->addAction(SaveImage1);
    file->addSeparator();
    file->addAction(AddList1);
    file->addAction(SaveList1);
    file->addSeparator();
    file->addAction(Exit1);

    QMenu* fractal = bar->addMenu(QStringLiteral("F&ractal"));
    fractal->addAction(Start1);
    fractal->addAction(Pause1);
    fractal->addSeparator();
    fractal->addAction(ZoomIn1);
    fractal->addAction(ZoomOut1);
    fractal->addAction(ZoomWindow1);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->addAction(AutoHide1);
    options->addSeparator();
    options->addAction(Restoreoldvalues1);
    options->addAction(DefaultValues1);
    options->addAction(SelectStartingFractal1);
    options->addSeparator();
    options->addAction(TestSpeed1);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(Toolbox1);
    view->addAction(Parameters1);
    view->addAction(StatusBar1);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(Summary1);
    help->addAction(Tutorial1);
    help->addSeparator();
    help->addAction(About1);

    for (QMenu* menu : {file, fractal, options, view, help})
        menu->setFont(Explicit(QApplication::font("QMenu")));
}

void MainWindow::FormResize() {
    const QWidget* client = centralWidget();
    const int clientWidth = client->width();
    const int clientHeight = client->height();
    // The status bar is aligned to the bottom of the client area.
    Panel1->setGeometry(0, clientHeight - Panel1->height(), clientWidth, Panel1->height());

    if (gauge1->x() + 100 < clientWidth)
        gauge1->resize(Panel1->width() - gauge1->x(), gauge1->height());
    else
        gauge1->resize(100, gauge1->height());

    PanelImage->move(0, PanelImage->y());
    PanelImage->resize(clientWidth - PanelImage->x(), PanelImage->height());
    ScrollBox1->move(2, ScrollBox1->y());
    ScrollBox1->resize(PanelImage->width() - ScrollBox1->x() - 2, ScrollBox1->height());
    PanelImage->move(PanelImage->x(), 0);
    ScrollBox1->move(ScrollBox1->x(), 2);
    const int statusHeight = Panel1->isHidden() ? 0 : Panel1->height();
    PanelImage->resize(PanelImage->width(), clientHeight - PanelImage->y() - statusHeight);
    ScrollBox1->resize(ScrollBox1->width(), PanelImage->height() - 4);

    // The picture is centred in what the scroll box shows of it when it is smaller, else
    // shown from its top-left corner and scrolled. A scroll bar takes its room from the view.
    const QSize outer = ScrollBox1->size();
    const QSize picture = Image1->size();
    const int bar = ScrollBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool horizontalBar = picture.width() > outer.width();
    bool verticalBar = picture.height() > outer.height();
    for (int pass = 0; pass < 2; ++pass) {
        horizontalBar = picture.width() > outer.width() - (verticalBar ? bar : 0);
        verticalBar = picture.height() > outer.height() - (horizontalBar ? bar : 0);
    }
    const int viewWidth = outer.width() - (verticalBar ? bar : 0);
    const int viewHeight = outer.height() - (horizontalBar ? bar : 0);
    Image1->move(picture.width() < viewWidth ? (viewWidth - picture.width()) / 2 : 0,
                 picture.height() < viewHeight ? (viewHeight - picture.height()) / 2 : 0);
    scrollClient_->resize(std::max(viewWidth, picture.width()),
                          std::max(viewHeight, picture.height()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) FormResize();
    // Key preview: every key pressed in this window passes here before its control sees it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        FormKeyDown(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FormKeyDown(QKeyEvent* event) {
    // Escape cancels an armed zoom: the pointer over the picture goes back to the arrow.
    if (event->key() == Qt::Key_Escape) Image1->unsetCursor();
}

void MainWindow::Exit1Click() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing ends the program at once, also in the middle of a drawing, which is not stored.
    LeaveScan();
    event->accept();
    QCoreApplication::quit();
}

// ---------------------------------------------------------------------------------------------
// The record and the list

void MainWindow::SyncListFromWindow() {
    CurrentFractal = FractalList[CurrentIndex];
    CurrentFractal.Name = ToRecordText(RUParameters->edName->text());
    CurrentFractal.Comments = CommentsToRecord(RUParameters->edComment->toPlainText());
    QComboBox* names = RUParameters->ComboBox6;
    // Programmatic selections are not the user's: they must not run the selection handler.
    const QSignalBlocker blocker(names);
    for (int i = 0; i <= CurrentIndex; ++i) {
        if (!FractalList.Filled(i)) continue; // (entries up to CurrentIndex are always filled)
        const QString name = FromRecordText(FractalList[i].Name.Get());
        if (i < names->count())
            names->setItemText(i, name);
        else if (i == names->count())
            names->addItem(name);
    }
    names->setCurrentIndex(CurrentIndex);
    FractalList[CurrentIndex] = CurrentFractal;
}

void MainWindow::StoreCurrentFractal() {
    QLineEdit* edName = RUParameters->edName;
    QPlainTextEdit* edComment = RUParameters->edComment;
    QComboBox* names = RUParameters->ComboBox6;

    const int previousIndex = CurrentIndex;
    FractalList[CurrentIndex].Name = ToRecordText(edName->text());
    FractalList[CurrentIndex].Comments = CommentsToRecord(edComment->toPlainText());
    CurrentIndex = FractalList::NextIndex(CurrentIndex); // 999 wraps to 1
    edComment->clear();
    const bool julia = CurrentFractal.Julia == 1;
    edName->setText(QString::fromStdString(FractalList::GeneratedName(julia, CurrentIndex)));

    if (!FractalList.Filled(CurrentIndex)) {
        if (!FractalList.Allocate(CurrentIndex)) {
            prompts_.Warning(QStringLiteral("Not enough memory to store this fractal"));
            // Not stored: the entry that was current stays current, and the window shows its
            // name and comment again (both were saved into it above).
            CurrentIndex = previousIndex;
            edName->setText(FromRecordText(FractalList[CurrentIndex].Name.Get()));
            edComment->setPlainText(CommentsFromRecord(FractalList[CurrentIndex].Comments.Get()));
            return;
        }
        FractalList[CurrentIndex] = CurrentFractal;
        SyncListFromWindow();
    } else {
        FractalList[CurrentIndex] = CurrentFractal;
        SyncListFromWindow();
        const QSignalBlocker blocker(names);
        names->setItemText(CurrentIndex, FromRecordText(CurrentFractal.Name.Get()));
    }

    {
        const QSignalBlocker blocker(names);
        names->setCurrentIndex(CurrentIndex);
    }
    FractalList[CurrentIndex] = CurrentFractal;
    SyncListFromWindow();
    RUParameters->ComboBox6Change();
}

void MainWindow::ShowRecordInWindow() {
    ParametersWindow* w = RUParameters;
    const FractalRecord& r = CurrentFractal;
    const auto text = [](const auto& field) { return FromRecordText(field.Get()); };
    w->edName->setText(text(r.Name));
    w->edRPoC->setText(text(r.CenterR));
    w->edIPoC->setText(text(r.CenterI));
    w->edMagnit->setText(text(r.Magnific));
    ParametersWindow::SetComboText(w->ComboBox2, text(r.Optimiz));
    w->edIter->setText(text(r.Iteract));
    ParametersWindow::SetComboText(w->ComboBox7, text(r.Over16000));
    w->edWidth->setText(text(r.Width));
    w->edHeight->setText(text(r.Height));
    w->edAspectR->setText(text(r.Aspect));
    ParametersWindow::SetComboText(w->ComboBox3, text(r.Priority));
    {
        // Showing a record swaps nothing: only the user's click does.
        const QSignalBlocker blocker(w->CheckBox1);
        w->CheckBox1->setChecked(r.Julia != 0);
    }
    ParametersWindow::SetComboText(w->ComboBox1, text(r.Colors));
    w->edBailout->setText(text(r.BailoutText));
    w->edRealPerturbation->setText(text(r.PertR));
    w->edImagPerturbation->setText(text(r.PertI));
    ParametersWindow::SetComboText(w->ComboBox4, text(r.ColorsBy));
    ParametersWindow::SetComboText(w->ComboBox5, text(r.Formula));
    w->edComment->setPlainText(CommentsFromRecord(r.Comments.Get()));
}

bool MainWindow::ReadStartingFractal(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (size == static_cast<qint64>(OldRecordSize)) {
        const QByteArray bytes = file.read(static_cast<qint64>(OldRecordSize));
        if (bytes.size() != static_cast<qsizetype>(OldRecordSize)) return false;
        CurrentFractal = ConvertOldRecord(std::span<const std::uint8_t, OldRecordSize>(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), OldRecordSize));
        return true;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(FractalRecord::Size));
    if (bytes.size() != static_cast<qsizetype>(FractalRecord::Size)) return false;
    CurrentFractal = FractalRecord::FromBytes(std::span<const std::uint8_t, FractalRecord::Size>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), FractalRecord::Size));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Run state, status bar, picture

void MainWindow::SetRunState(std::uint8_t state) {
    if (const auto text = RunStateText(state))
        State->setText(QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    CurrentFractal.RunState = state;
    if (FractalList.Filled(CurrentIndex)) FractalList[CurrentIndex].RunState = state;
}

int MainWindow::GaugePercent(int value, int total) {
    if (total == 0) return 0;
    return Round(static_cast<long double>(value) / total * 100);
}

QString MainWindow::ElapsedText(std::chrono::milliseconds elapsed) {
    constexpr long long day = 24LL * 60 * 60 * 1000;
    const long long ms = ((elapsed.count() % day) + day) % day;
    return QLocale().toString(QTime(0, 0).addMSecs(static_cast<int>(ms)), LongTimeFormat(false));
}

QString MainWindow::DateTimeText() {
    const QLocale locale;
    return locale.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(QTime::currentTime(), LongTimeFormat(true));
}

QImage MainWindow::PictureOf(const ImageBuffer& image) {
    QImage picture(image.Width(), image.Height(), QImage::Format_RGB32);
    const std::vector<Color>& pixels = image.Pixels();
    for (int y = 0; y < image.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const Color* source = pixels.data() + static_cast<std::size_t>(y) * image.Width();
        for (int x = 0; x < image.Width(); ++x)
            line[x] = qRgb(static_cast<int>(RedOf(source[x])), static_cast<int>(GreenOf(source[x])),
                           static_cast<int>(BlueOf(source[x])));
    }
    return picture;
}

void MainWindow::ShowPicture() {
    Image1->setPixmap(QPixmap::fromImage(PictureOf(ImageBitmap)));
    Image1->resize(ImageBitmap.Width(), ImageBitmap.Height());
}

bool MainWindow::SetImageSize(int width, int height) {
    if (!ImageBitmap.Resize(std::clamp(width, 10, 20000), std::clamp(height, 10, 20000)))
        return false;
    ShowPicture();
    FormResize();
    return true;
}

void MainWindow::ProgressTick(int value) {
    if (!Panel1->isHidden()) {
        Crono->setText(ElapsedText(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - StartTime)));
        gauge1->SetPercentShaded(GaugePercent(value, Engine.ProgressTotal));
        gauge1->update();
    }
    ShowPicture();
    // Paused: the scan waits here (scheduling no units) until the state changes.
    if (scan_ && CurrentFractal.RunState == ToByte(RunStateCode::Paused)) {
        waitingWhilePaused_ = true;
        scanTimer_.setInterval(PausedPollMilliseconds);
        return;
    }
    LastTick = Clock::now();
}

// ---------------------------------------------------------------------------------------------
// Drawing

ParameterTexts MainWindow::ReadParameterTexts() const {
    const ParametersWindow* w = RUParameters;
    ParameterTexts t;
    t.Optimization = ToRecordText(w->ComboBox2->currentText());
    t.Iterations = ToRecordText(w->edIter->text());
    t.Colors = ToRecordText(w->ComboBox1->currentText());
    t.CenterRe = ToRecordText(w->edRPoC->text());
    t.CenterIm = ToRecordText(w->edIPoC->text());
    t.Magnification = ToRecordText(w->edMagnit->text());
    t.Width = ToRecordText(w->edWidth->text());
    t.Height = ToRecordText(w->edHeight->text());
    t.Bailout = ToRecordText(w->edBailout->text());
    t.PerturbRe = ToRecordText(w->edRealPerturbation->text());
    t.PerturbIm = ToRecordText(w->edImagPerturbation->text());
    t.Priority = ToRecordText(w->ComboBox3->currentText());
    t.Aspect = ToRecordText(w->edAspectR->text());
    t.ColorsBy = ToRecordText(w->ComboBox4->currentText());
    t.Over16000 = ToRecordText(w->ComboBox7->currentText());
    t.Formula = ToRecordText(w->ComboBox5->currentText());
    t.Julia = w->CheckBox1->isChecked();
    t.Comments = CommentsToRecord(w->edComment->toPlainText());
    return t;
}

void MainWindow::WriteBackCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                                        bool accepted) {
    ParametersWindow* w = RUParameters;
    if (taken.Iterations != typed.Iterations) {
        w->edIter->setText(FromRecordText(taken.Iterations));
        // The new iteration text may rename the "Divide by N" item; the record keeps the text
        // the list shows after the correction, as it is read after it.
        if (accepted) CurrentFractal.Over16000 = ToRecordText(w->ComboBox7->currentText());
    }
    if (taken.Width != typed.Width) w->edWidth->setText(FromRecordText(taken.Width));
    if (taken.Height != typed.Height) w->edHeight->setText(FromRecordText(taken.Height));
    if (taken.Bailout != typed.Bailout) w->edBailout->setText(FromRecordText(taken.Bailout));
}

void MainWindow::Start1Click() {
    const std::uint8_t state = CurrentFractal.RunState;
    if (state == ToByte(RunStateCode::OnCourse) || state == ToByte(RunStateCode::Paused)) {
        Stop();
        return;
    }
    // A scan can still be under way here only when a list entry copied into CurrentFractal
    // brought another run state with it: that scan is given up before the new one starts.
    if (scan_) AbandonScan();

    ParameterTexts texts = ReadParameterTexts();
    const ParameterTexts typed = texts;
    const IntakeOutcome outcome =
        TakeInParameters(texts, CurrentFractal, Engine,
                         [this](int width, int height) { return SetImageSize(width, height); });
    WriteBackCorrectedTexts(typed, texts, outcome.Status == IntakeStatus::Accepted);
    const QString message = FromRecordText(outcome.Message);
    switch (outcome.Status) {
    case IntakeStatus::Accepted:
        break;
    case IntakeStatus::NotAnInteger:
        prompts_.Error(message);
        return;
    case IntakeStatus::BadNumber:
    case IntakeStatus::NoImageMemory:
        prompts_.Warning(message);
        return;
    }

    try {
        PaletteTable.assign(static_cast<std::size_t>(Engine.Values.ColorCount) + 100, White);
    } catch (const std::bad_alloc&) {
        PaletteTable = {};
        prompts_.Warning(QString::fromLatin1(PaletteMemoryMessage.data(),
                                             static_cast<qsizetype>(PaletteMemoryMessage.size())));
        return;
    }
    if (!MakePalette(CurrentFractal.Colors.Get(), Engine.Values.ColorCount, PaletteTable))
        prompts_.Warning(QStringLiteral("Color type not identificated. I'll use Standard colors."));

    if (AutoHide1->isChecked() && RUParameters) RUParameters->hide();
    SetRunState(ToByte(RunStateCode::OnCourse));
    Start1->setText(QStringLiteral("&Stop"));
    PrepareView(Engine);
    gauge1->SetPercentShaded(0);
    LastTick = Clock::now();
    Crono->setText(QStringLiteral("0.00.00"));
    StartTime = Clock::now();
    BeginScan();
}

// Start during a drawing (or while paused): the drawing is finished and stored as it stands.
void MainWindow::Stop() {
    LeaveScan();
    FinishDrawing();
    SetRunState(ToByte(RunStateCode::Stopped));
}

void MainWindow::Pause1Click() {
    if (CurrentFractal.RunState != ToByte(RunStateCode::Paused)) {
        Pause1->setText(QStringLiteral("&Continue"));
        SetRunState(ToByte(RunStateCode::Paused));
    } else {
        Pause1->setText(QStringLiteral("&Pause"));
        SetRunState(ToByte(RunStateCode::OnCourse));
        // A progress update waiting for Continue goes on at once.
        if (waitingWhilePaused_) scanTimer_.setInterval(0);
    }
}

void MainWindow::FinishDrawing() {
    PaletteTable = {};
    CurrentFractal.Time = ToRecordText(DateTimeText() + QLatin1Char(' ') + Crono->text());
    SetRunState(ToByte(RunStateCode::Done));
    StoreCurrentFractal();
    if (AutoHide1->isChecked() && RUParameters) RUParameters->show();
    Start1->setText(QStringLiteral("&Start"));
    ProgressTick(Engine.ProgressTotal);
    if (Pause1->text() != QStringLiteral("&Pause")) Pause1->setText(QStringLiteral("&Pause"));
}

void MainWindow::BeginScan() {
    scan_ = std::make_unique<Scanner>(ImageBitmap, Engine.Values, Engine.View, PaletteTable,
                                      RefinementForText(CurrentFractal.Optimiz.Get()), pool_);
    nextStep_ = ScanStep::Unit;
    lastReport_ = {};
    waitingWhilePaused_ = false;
    scanTimer_.setInterval(0);
    scanTimer_.start();
}

// The scan leaves: no more units. The drawing's palette stays until FinishDrawing releases it.
void MainWindow::LeaveScan() {
    scanTimer_.stop();
    scan_.reset();
    waitingWhilePaused_ = false;
    nextStep_ = ScanStep::Unit;
}

void MainWindow::AbandonScan() {
    LeaveScan();
    PaletteTable = {};
    Start1->setText(QStringLiteral("&Start"));
    if (AutoHide1->isChecked() && RUParameters) RUParameters->show();
}

bool MainWindow::TickDue() const {
    const auto interval = std::chrono::duration<double>(Engine.TickInterval * 86400.0);
    return Clock::now() > LastTick + std::chrono::duration_cast<Clock::duration>(interval);
}

// One step of the scan per timer event; returning to the event loop between steps is what
// handles the pending messages.
void MainWindow::ScanTimeout() {
    if (!scan_) {
        scanTimer_.stop();
        return;
    }
    if (waitingWhilePaused_) {
        if (CurrentFractal.RunState == ToByte(RunStateCode::Paused)) return;
        // The progress update that waited ends here.
        waitingWhilePaused_ = false;
        scanTimer_.setInterval(0);
        LastTick = Clock::now();
    }
    switch (nextStep_) {
    case ScanStep::Unit:
        RunUnit();
        break;
    case ScanStep::AfterCheck:
        AfterCheck();
        break;
    case ScanStep::Finish:
        LeaveScan();
        FinishDrawing();
        break;
    }
}

void MainWindow::RunUnit() {
    // At "Background" priority the refinement yields, and looks for Stop, before every point
    // or block.
    const bool background = Engine.TickInterval == 0.0 && !scan_->InPreview();
    if (background && CurrentFractal.RunState == ToByte(RunStateCode::Stopped)) {
        LeaveScan();
        return;
    }
    const int items = background ? 1 : unitItems_;
    const auto begin = Clock::now();
    lastReport_ = scan_->Advance(items);
    const auto spent = Clock::now() - begin;
    if (!background) {
        // Only a unit that did all its items (it ended before its row or column did) tells
        // that more would still be quick.
        const bool fullUnit = !lastReport_.Check && !lastReport_.Finished;
        if (fullUnit && spent < UnitTarget / 2)
            unitItems_ = std::min(unitItems_ * 2, MaxUnitItems);
        else if (spent > UnitTarget * 2)
            unitItems_ = std::max(
                1, static_cast<int>(unitItems_ * (std::chrono::duration<double>(UnitTarget) /
                                                  std::chrono::duration<double>(spent))));
    }

    if (lastReport_.Check) {
        if (TickDue()) ProgressTick(lastReport_.CheckValue);
        nextStep_ = ScanStep::AfterCheck; // once the event loop has handled the messages
    } else if (lastReport_.Finished) {
        nextStep_ = ScanStep::Finish;
    }
}

// After a check's messages have been handled: leave on "Stopped", then the update that follows
// the preview, then the end of the drawing.
void MainWindow::AfterCheck() {
    if (CurrentFractal.RunState == ToByte(RunStateCode::Stopped)) {
        LeaveScan();
        return;
    }
    nextStep_ = lastReport_.Finished ? ScanStep::Finish : ScanStep::Unit;
    if (lastReport_.ForcedTick) ProgressTick(lastReport_.ForcedTickValue);
}
