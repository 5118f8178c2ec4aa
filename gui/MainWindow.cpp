// The main window: layout, what the menu items run, the record and list routines, the run state and
// status bar, and the drawing, driven from the event loop one unit at a time.
#include "MainWindow.h"

#include "MainMenu.h"

#include "MagnifierCursors.h"
#include "Messages.h"
#include "ProgramIcon.h"
#include "ProgramIdentity.h"
#include "RecordText.h"
#include "WindowFonts.h"
#include "deep/DeepCentreText.h"
#include "deep/DeepView.h"
#include "engine/DrawingPreparation.h"
#include "engine/EngineLimits.h"
#include "engine/IntegerMath.h"
#include "files/ListFileReader.h"
#include "files/RecordFile.h"
#include "navigation/CoordinateText.h"
#include "record/RunState.h"
#include "settings/ProgramSettings.h"
#include "widgets/PictureView.h"
#include "widgets/ProgressGauge.h"
#include "widgets/ZoomBand.h"
#include "windows/AboutBox.h"
#include "windows/CornerCoordinatesDialog.h"
#include "windows/HelpWindow.h"
#include "windows/ParametersWindow.h"
#include "windows/StartingValuesDialog.h"
#include "windows/ToolboxWindow.h"
#include "windows/ZoomMovieDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <new>

namespace {

constexpr int StatusBarHeight = 23;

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

} // namespace

MainWindow::MainWindow(Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts),
      drawingRun_([this] { return CurrentFractal.RunState; }),
      listAdding_(
          new ListAddingSteps([this](std::span<const FractalRecord> records, std::size_t done,
                                     std::size_t total) { storeListStep(records, done, total); },
                              this)),
      fileCommands_(*this, prompts),
      settings_(prompts, [this](const QString& text) { reportSettingsWriteFailure(text); }) {
    createControls();
    menu_ = std::make_unique<MainMenu>(*this);
    connectMenu();
    // The menu shortcuts work from every window of the program that is not blocked by a modal
    // dialog: "type a value in the Parameters window, press F2" starts the drawing.
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        action->setShortcutContext(Qt::ApplicationShortcut);

    setWindowTitle(ProgramTitle);
    setWindowIcon(ProgramIcon());
    // The design size, centred on the screen.
    resize(373, 413);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }

    CurrentIndex = 0;
    progressGauge_->setPercentShaded(0);
    elapsedTimeLabel_->setText(QStringLiteral("0.00.00"));
    zoomBand_->hide();
    startTime = Clock::now();

    CurrentFractal =
        StartingRecord(ToRecordText(dateTimeText() + QLatin1Char(' ') + elapsedTimeLabel_->text()));
    FractalList.Allocate(0);
    FractalList[0] = CurrentFractal;
    SetRunState(ToByte(RunStateCode::None));

    connect(&drawingRun_, &DrawingRun::progressUpdate, this, &MainWindow::ProgressTick);
    connect(&drawingRun_, &DrawingRun::finished, this, &MainWindow::FinishDrawing);
    centralWidget()->installEventFilter(this);
    qApp->installEventFilter(this);

    aboutBox_ = new AboutBox(this);
    cornerCoordinatesDialog_ = new CornerCoordinatesDialog(prompts_, this);
    startingValuesDialog_ = new StartingValuesDialog(this);
    // A window of its own, not a child of the main window: the reader places both as they like.
    helpWindow_ = new HelpWindow;
    connect(&speedTest_, &SpeedTestRun::finished, this, &MainWindow::showSpeedTestResult);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    centralWidget()->removeEventFilter(this);
    drawingRun_.leave();
    delete helpWindow_;
}

// ---------------------------------------------------------------------------------------------
// Layout and the menu items' connections

void MainWindow::createControls() {
    // The window's own font is bold 16-pixel Arial; the menu bar keeps the desktop's menu font
    // and the status bar a smaller face, so that their texts read well and fit.
    setFont(ArialFont(16, true));

    auto* client = new QWidget(this);
    setCentralWidget(client);

    picturePanel_ = new QFrame(client);
    picturePanel_->setObjectName(QStringLiteral("picturePanel"));
    picturePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picturePanel_->setLineWidth(1);

    pictureScrollArea_ = new QScrollArea(picturePanel_);
    pictureScrollArea_->setObjectName(QStringLiteral("pictureScrollArea"));
    pictureScrollArea_->setFrameShape(QFrame::NoFrame);
    pictureScrollArea_->setWidgetResizable(false);
    pictureScrollArea_->horizontalScrollBar()->setSingleStep(10);
    pictureScrollArea_->verticalScrollBar()->setSingleStep(10);
    pictureScrollArea_->move(0, 0);

    pictureArea_ = new QWidget;
    pictureScrollArea_->setWidget(pictureArea_);
    pictureView_ = new PictureView(pictureArea_);
    pictureView_->setObjectName(QStringLiteral("pictureView"));
    pictureView_->move(0, 0);
    pictureView_->resize(0, 0);
    // Moves without a button held matter too: over the picture they draw the band of a press
    // still pending, over the band they collapse it.
    pictureView_->setMouseTracking(true);
    zoomBand_ = new ZoomBand(pictureArea_);
    zoomBand_->setObjectName(QStringLiteral("zoomBand"));
    zoomBand_->setMouseTracking(true);
    zoomBand_->hide();

    statusPanel_ = new QFrame(client);
    statusPanel_->setObjectName(QStringLiteral("statusPanel"));
    statusPanel_->setFixedHeight(StatusBarHeight);
    statusPanel_->setFont(Explicit(ArialFont(12, false)));

    runStateLabel_ = new QLabel(statusPanel_);
    runStateLabel_->setObjectName(QStringLiteral("runStateLabel"));
    runStateLabel_->setGeometry(2, 3, 93, 17);
    runStateLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    runStateLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    runStateLabel_->setIndent(3);

    elapsedTimeLabel_ = new QLabel(statusPanel_);
    elapsedTimeLabel_->setObjectName(QStringLiteral("elapsedTimeLabel"));
    elapsedTimeLabel_->setGeometry(97, 3, 57, 17);
    elapsedTimeLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    elapsedTimeLabel_->setAlignment(Qt::AlignCenter);

    deepPathLabel_ = new QLabel(QStringLiteral("Deep zoom"), statusPanel_);
    deepPathLabel_->setObjectName(QStringLiteral("deepPathLabel"));
    deepPathLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    deepPathLabel_->setAlignment(Qt::AlignCenter);
    deepPathLabel_->setToolTip(
        QStringLiteral("The double pixel grid cannot resolve this view: it is drawn on the deep "
                       "path, with a multiple-precision reference orbit"));
    deepPathLabel_->hide();

    progressGauge_ = new ProgressGauge(statusPanel_);
    progressGauge_->setObjectName(QStringLiteral("progressGauge"));
    progressGauge_->setGeometry(156, 3, 161, 17);
    // The gauge's text font: the bold 13-pixel system font.
    QFont gaugeFont = QApplication::font();
    gaugeFont.setPixelSize(13);
    gaugeFont.setBold(true);
    progressGauge_->setTextFont(Explicit(gaugeFont));
}

void MainWindow::connectMenu() {
    connect(menu_->action(MenuCommand::Open), &QAction::triggered, this,
            &MainWindow::openFractalFile);
    connect(menu_->action(MenuCommand::Save), &QAction::triggered, this,
            &MainWindow::saveFractalFile);
    connect(menu_->action(MenuCommand::SaveImage), &QAction::triggered, this,
            &MainWindow::saveImage);
    connect(menu_->action(MenuCommand::AddList), &QAction::triggered, this, &MainWindow::addList);
    connect(menu_->action(MenuCommand::SaveList), &QAction::triggered, this, &MainWindow::saveList);
    connect(menu_->action(MenuCommand::MakeZoomMovie), &QAction::triggered, this,
            &MainWindow::makeZoomMovie);
    connect(menu_->action(MenuCommand::Exit), &QAction::triggered, this, &MainWindow::exitProgram);
    connect(menu_->action(MenuCommand::Start), &QAction::triggered, this, &MainWindow::startOrStop);
    connect(menu_->action(MenuCommand::Pause), &QAction::triggered, this,
            &MainWindow::pauseOrContinue);
    connect(menu_->action(MenuCommand::ZoomIn), &QAction::triggered, this, &MainWindow::zoomIn);
    connect(menu_->action(MenuCommand::ZoomOut), &QAction::triggered, this, &MainWindow::zoomOut);
    connect(menu_->action(MenuCommand::ZoomWindow), &QAction::triggered, this,
            &MainWindow::zoomWindow);
    connect(menu_->action(MenuCommand::TestSpeed), &QAction::triggered, this,
            &MainWindow::testSpeed);
    connect(menu_->action(MenuCommand::About), &QAction::triggered, this, &MainWindow::showAbout);
    connect(menu_->action(MenuCommand::Contents), &QAction::triggered, this,
            &MainWindow::showHelpContents);
    connect(menu_->action(MenuCommand::Tutorial), &QAction::triggered, this,
            &MainWindow::showTutorial);
    // Auto Hide is its check mark alone: the action turns it over by itself.
    connect(menu_->action(MenuCommand::RestoreOldValues), &QAction::triggered, this,
            &MainWindow::restoreOldValues);
    connect(menu_->action(MenuCommand::DefaultValues), &QAction::triggered, this,
            &MainWindow::useDefaultValues);
    connect(menu_->action(MenuCommand::SelectStartingValues), &QAction::triggered, this,
            &MainWindow::selectStartingValues);
    connect(menu_->action(MenuCommand::Toolbox), &QAction::triggered, this,
            &MainWindow::toggleToolbox);
    connect(menu_->action(MenuCommand::Parameters), &QAction::triggered, this,
            &MainWindow::toggleParametersWindow);
    connect(menu_->action(MenuCommand::StatusBar), &QAction::triggered, this,
            &MainWindow::toggleStatusBar);
}

void MainWindow::layOutClientArea() {
    const QWidget* client = centralWidget();
    const int clientWidth = client->width();
    const int clientHeight = client->height();
    // The status bar is aligned to the bottom of the client area.
    statusPanel_->setGeometry(0, clientHeight - statusPanel_->height(), clientWidth,
                              statusPanel_->height());

    // The deep path's label, when shown, takes the right end of the bar from the gauge.
    constexpr int DeepLabelWidth = 70;
    const int deepLabelSpace = deepPathLabel_->isHidden() ? 0 : DeepLabelWidth + 2;
    deepPathLabel_->setGeometry(statusPanel_->width() - DeepLabelWidth - 2, 3, DeepLabelWidth, 17);
    if (progressGauge_->x() + 100 + deepLabelSpace < clientWidth)
        progressGauge_->resize(statusPanel_->width() - progressGauge_->x() - deepLabelSpace,
                               progressGauge_->height());
    else
        progressGauge_->resize(100, progressGauge_->height());

    picturePanel_->move(0, picturePanel_->y());
    picturePanel_->resize(clientWidth - picturePanel_->x(), picturePanel_->height());
    pictureScrollArea_->move(2, pictureScrollArea_->y());
    pictureScrollArea_->resize(picturePanel_->width() - pictureScrollArea_->x() - 2,
                               pictureScrollArea_->height());
    picturePanel_->move(picturePanel_->x(), 0);
    pictureScrollArea_->move(pictureScrollArea_->x(), 2);
    const int statusHeight = statusPanel_->isHidden() ? 0 : statusPanel_->height();
    picturePanel_->resize(picturePanel_->width(), clientHeight - picturePanel_->y() - statusHeight);
    pictureScrollArea_->resize(pictureScrollArea_->width(), picturePanel_->height() - 4);

    // The picture is centred in what the scroll box shows of it when it is smaller, else
    // shown from its top-left corner and scrolled. A scroll bar takes its room from the view.
    const QSize outer = pictureScrollArea_->size();
    const QSize picture = pictureView_->size();
    const int bar = pictureScrollArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool horizontalBar = picture.width() > outer.width();
    bool verticalBar = picture.height() > outer.height();
    for (int pass = 0; pass < 2; ++pass) {
        horizontalBar = picture.width() > outer.width() - (verticalBar ? bar : 0);
        verticalBar = picture.height() > outer.height() - (horizontalBar ? bar : 0);
    }
    const int viewWidth = outer.width() - (verticalBar ? bar : 0);
    const int viewHeight = outer.height() - (horizontalBar ? bar : 0);
    pictureView_->move(picture.width() < viewWidth ? (viewWidth - picture.width()) / 2 : 0,
                       picture.height() < viewHeight ? (viewHeight - picture.height()) / 2 : 0);
    pictureArea_->resize(std::max(viewWidth, picture.width()),
                         std::max(viewHeight, picture.height()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) layOutClientArea();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        showHelpFor(static_cast<QWidget*>(watched));
        return true;
    }
    // Key preview: every key pressed in this window, or in the Toolbox, passes here before the
    // control sees it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == this || (toolboxWindow != nullptr && window == toolboxWindow))
            previewKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (watched == pictureView_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pictureMousePressed(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            pictureMouseMoved(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            pictureMouseReleased(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    if (watched == zoomBand_ && event->type() == QEvent::MouseMove) {
        // The pointer over the band itself: the band shrinks to nothing where it stands.
        zoomGesture_.CollapseBand();
        showZoomGesture();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::previewKeyPress(QKeyEvent* event) {
    // Escape disarms the picture's zoom only: the band, its pointer and a press still held stay
    // as they are, so that release does nothing.
    if (event->key() == Qt::Key_Escape) {
        zoomGesture_.CancelImageMode();
        showZoomGesture();
    }
}

// ---------------------------------------------------------------------------------------------
// Zoom by mouse

void MainWindow::zoomIn() {
    armZoom(ZoomMode::In);
}

void MainWindow::zoomOut() {
    armZoom(ZoomMode::Out);
}

void MainWindow::zoomWindow() {
    SyncListFromWindow();
    armZoom(ZoomMode::Window);
}

void MainWindow::showCornerCoordinates() {
    if (cornerCoordinatesDialog_->showCornersOf(parametersWindow)) cornerCoordinatesDialog_->exec();
}

void MainWindow::armZoom(ZoomMode mode) {
    if (CurrentFractal.RunState == ToByte(RunStateCode::None)) {
        prompts_.warning(QStringLiteral("You must draw a fractal before"));
        return;
    }
    zoomGesture_.Arm(mode);
    showZoomGesture();
}

namespace {

// Mouse positions reach the zoom as the 16-bit pixel coordinates the picture has always had.
std::int16_t PixelCoordinate(double position) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(std::floor(position)));
}

} // namespace

void MainWindow::pictureMousePressed(const QMouseEvent* event) {
    const std::int16_t x = PixelCoordinate(event->position().x());
    const std::int16_t y = PixelCoordinate(event->position().y());
    if (!zoomGesture_.Press(x, y)) return;
    // Every press already makes the pressed pixel the centre. At depth the texts come from the
    // deep view, with the digits of a click's fourfold zoom; the release writes them again for
    // the view it makes.
    if (engine.View.Deep) {
        if (const auto texts =
                DeepPixelCentreTexts(*engine.View.Deep, x, y, 4.0L * engine.View.Magnification)) {
            parametersWindow->showCentre(texts->Re, texts->Im);
        }
        return;
    }
    const PlaneCoordinates point = PixelPoint(engine.View, x, y);
    const std::string real = PressCoordinateText(point.Re, CoordinateText, [this] {
        prompts_.warning(QStringLiteral("The incredible Bug strikes again!"));
    });
    parametersWindow->showCentre(real, CoordinateText(point.Im));
}

void MainWindow::pictureMouseMoved(const QMouseEvent* event) {
    if (zoomGesture_.Move(PixelCoordinate(event->position().x()),
                          PixelCoordinate(event->position().y()), pictureView_->width(),
                          pictureView_->height()))
        showZoomGesture();
}

void MainWindow::pictureMouseReleased(const QMouseEvent* event) {
    const ZoomRelease release =
        zoomGesture_.Release(PixelCoordinate(event->position().y()), engine.View);
    if (engine.View.Deep && release.Magnification) {
        const auto texts = DeepPixelCentreTexts(*engine.View.Deep, release.CentreX, release.CentreY,
                                                *release.Magnification);
        if (!texts) {
            // The view would be snapped to what the texts can hold: say so and draw nothing.
            showZoomGesture();
            prompts_.warning(QStringLiteral(
                "This zoom needs more digits than a fractal record holds: the centre would not "
                "fit in 32 characters. The magnification stays as it is."));
            return;
        }
        parametersWindow->showMagnification(CoordinateText(*release.Magnification));
        parametersWindow->showCentre(texts->Re, texts->Im);
        showZoomGesture();
        if (release.Start) startOrStop();
        return;
    }
    if (release.Magnification)
        parametersWindow->showMagnification(CoordinateText(*release.Magnification));
    if (release.Centre)
        parametersWindow->showCentre(CoordinateText(release.Centre->Re),
                                     CoordinateText(release.Centre->Im));
    showZoomGesture();
    // Draws the new view, or stops the drawing under way (the new view waits for Start).
    if (!release.Start) return;
    startOrStop();
    // The zoomed point is the new picture's centre: a large picture scrolled elsewhere is
    // scrolled to it.
    if (isDrawing()) scrollToPictureCentre();
}

void MainWindow::scrollToPictureCentre() {
    const QSize view = pictureScrollArea_->viewport()->size();
    const QPoint centre = pictureView_->geometry().center();
    pictureScrollArea_->ensureVisible(centre.x(), centre.y(), view.width() / 2, view.height() / 2);
}

// The pointers and the band as the gesture has them; the band lies over the picture's pixels,
// also when the picture is scrolled or centred.
void MainWindow::showZoomGesture() {
    pictureView_->setCursor(MagnifierCursor(zoomGesture_.ImageMode()));
    zoomBand_->setCursor(MagnifierCursor(zoomGesture_.BandMode()));
    const BandRect& band = zoomGesture_.Band();
    zoomBand_->setGeometry(pictureView_->x() + band.Left, pictureView_->y() + band.Top, band.Width,
                           band.Height);
    zoomBand_->setVisible(zoomGesture_.BandVisible());
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::showAbout() {
    aboutBox_->show();
    aboutBox_->raise();
    aboutBox_->activateWindow();
}

void MainWindow::showHelpContents() {
    helpWindow_->showContents();
}

void MainWindow::showTutorial() {
    helpWindow_->showContext(TutorialHelpContext);
}

void MainWindow::showHelpFor(QWidget* widget) {
    const QVariant context = widget->window()->property(HelpContextProperty);
    // An open menu closes, so that it does not cover the help.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (context.isValid())
        helpWindow_->showContext(context.toInt());
    else
        helpWindow_->showContents();
}

void MainWindow::makeZoomMovie() {
    if (!zoomMovieDialog_) zoomMovieDialog_ = new ZoomMovieDialog(prompts_, this);
    // A movie being made keeps the fractal it started with.
    if (!zoomMovieDialog_->isMaking()) zoomMovieDialog_->setFractal(CurrentFractal);
    zoomMovieDialog_->show();
    zoomMovieDialog_->raise();
    zoomMovieDialog_->activateWindow();
}

void MainWindow::testSpeed() {
    if (speedTest_.isRunning()) return;
    if (prompts_.show(Prompts::Kind::Warning, QStringLiteral("Test will take a few of seconds"),
                      Prompts::Buttons::OkCancel) != Prompts::Answer::Ok)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    menu_->action(MenuCommand::TestSpeed)->setEnabled(false);
    // The test's own values: a drawing running or paused keeps its own.
    speedTest_.start(SpeedTestValues(engine.Values.FormulaKind, engine.Values.SquareC),
                     speedTestSeconds);
}

void MainWindow::showSpeedTestResult(const SpeedTestResult& result) {
    QApplication::restoreOverrideCursor();
    menu_->action(MenuCommand::TestSpeed)->setEnabled(true);
    prompts_.information(QString::fromStdString(SpeedTestMessage(result.IterationsPerSecond)));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing ends the program at once, also in the middle of a drawing, which is not stored.
    // The settings are written first; a failed write is reported but does not keep the program.
    saveSettings();
    drawingRun_.leave();
    event->accept();
    QCoreApplication::quit();
}

// ---------------------------------------------------------------------------------------------
// The record and the list

void MainWindow::SyncListFromWindow() {
    CurrentFractal = FractalList[CurrentIndex];
    CurrentFractal.Name = parametersWindow->recordName();
    CurrentFractal.Comments = parametersWindow->recordComments();
    if (!listNamesDeferred_) parametersWindow->showListNames(FractalList, CurrentIndex);
    FractalList[CurrentIndex] = CurrentFractal;
}

void MainWindow::StoreCurrentFractal() {
    const int previousIndex = CurrentIndex;
    FractalList[CurrentIndex].Name = parametersWindow->recordName();
    FractalList[CurrentIndex].Comments = parametersWindow->recordComments();
    CurrentIndex = FractalList::NextIndex(CurrentIndex); // 999 wraps to 1
    const bool julia = CurrentFractal.Julia == 1;
    parametersWindow->showNameAndComments(FractalList::GeneratedName(julia, CurrentIndex), "");

    if (!FractalList.Filled(CurrentIndex)) {
        if (!FractalList.Allocate(CurrentIndex)) {
            prompts_.warning(FromRecordText(StoreMemoryMessage));
            // Not stored: the entry that was current stays current, and the window shows its
            // name and comment again (both were saved into it above).
            CurrentIndex = previousIndex;
            parametersWindow->showNameAndComments(FractalList[CurrentIndex].Name.Get(),
                                                  FractalList[CurrentIndex].Comments.Get());
            return;
        }
        FractalList[CurrentIndex] = CurrentFractal;
        SyncListFromWindow();
    } else {
        FractalList[CurrentIndex] = CurrentFractal;
        SyncListFromWindow();
        parametersWindow->setListEntryName(CurrentIndex, CurrentFractal.Name.Get());
    }

    parametersWindow->selectListEntry(CurrentIndex);
    FractalList[CurrentIndex] = CurrentFractal;
    SyncListFromWindow();
    showListEntry(parametersWindow->currentListEntry());
}

void MainWindow::ShowRecordInWindow() {
    parametersWindow->showRecord(CurrentFractal);
}

void MainWindow::showListEntry(int entry) {
    if (entry < 0 || entry > CurrentIndex) entry = parametersWindow->selectListEntry(CurrentIndex);
    // Only when the names do not yet reach the current entry is there nothing to show.
    if (entry < 0 || !FractalList.Filled(entry)) return;
    CurrentFractal = FractalList[entry];
    parametersWindow->showInGrid(CurrentFractal);
}

void MainWindow::attachParametersWindow(ParametersWindow* window) {
    parametersWindow = window;
    window->setOwnerWindow(this);
    window->setProperty(HelpContextProperty, ParametersHelpContext);
    connect(window, &ParametersWindow::listEntryChosen, this, &MainWindow::showListEntry);
    connect(window, &ParametersWindow::cornerCoordinatesRequested, this,
            &MainWindow::showCornerCoordinates);
    // The window's buttons run the menu commands, so that each command has one path.
    connect(window, &ParametersWindow::defaultValuesRequested,
            menu_->action(MenuCommand::DefaultValues), &QAction::trigger);
    connect(window, &ParametersWindow::restoreOldValuesRequested,
            menu_->action(MenuCommand::RestoreOldValues), &QAction::trigger);
    connect(window, &ParametersWindow::addListRequested, menu_->action(MenuCommand::AddList),
            &QAction::trigger);
    connect(window, &ParametersWindow::saveListRequested, menu_->action(MenuCommand::SaveList),
            &QAction::trigger);
    // Each of the List page's buttons can be pressed while its command can run.
    using ListCommand = ParametersWindow::ListCommand;
    const std::pair<ListCommand, QAction*> commands[] = {
        {ListCommand::DefaultValues, menu_->action(MenuCommand::DefaultValues)},
        {ListCommand::RestoreOldValues, menu_->action(MenuCommand::RestoreOldValues)},
        {ListCommand::AddList, menu_->action(MenuCommand::AddList)},
        {ListCommand::SaveList, menu_->action(MenuCommand::SaveList)},
    };
    for (const auto& [listCommand, command] : commands) {
        window->setListCommandEnabled(listCommand, command->isEnabled());
        connect(command, &QAction::enabledChanged, window, [window, listCommand](bool enabled) {
            window->setListCommandEnabled(listCommand, enabled);
        });
    }
    connect(window, &FloatingWindow::shownChanged, menu_->action(MenuCommand::Parameters),
            &QAction::setChecked);
    connect(window, &FloatingWindow::shownChanged, this, [this, window](bool shown) {
        if (shown) forgetAutoHidden(window);
    });
    menu_->action(MenuCommand::Parameters)->setChecked(window->isVisible());
}

bool MainWindow::readStartingFractal(const QString& path) {
    // Only a whole fractal file is taken (an old-version one converted): anything else would
    // fill the parameters with whatever bytes it holds.
    const auto loaded = ReadFractalFile(std::filesystem::path(path.toStdString()));
    if (!loaded) return false;
    CurrentFractal = loaded->Record;
    return true;
}

int MainWindow::addListFile(const QString& path) {
    // A list holds at most MaxRecords records (its count is a 16-bit number); reading no
    // further also keeps a huge file chosen by mistake out of memory.
    ListFileReader list(std::filesystem::path(path.toStdString()),
                        ListFileReader::OtherFiles::Refuse);
    if (!list.IsOpen()) {
        prompts_.warning(QStringLiteral("File %1 cannot be read: %2")
                             .arg(path, QString::fromStdString(list.Problem())));
        return 0;
    }
    std::vector<FractalRecord> records;
    try {
        while (records.size() < ListFileReader::MaxRecords)
            if (auto record = list.Next())
                records.push_back(std::move(*record));
            else
                break;
    } catch (const std::bad_alloc&) {
        prompts_.warning(FromRecordText(StoreMemoryMessage));
        return 0;
    }
    if (!list.Problem().empty())
        prompts_.warning(QStringLiteral("File %1: record %2 cannot be read: %3.\r"
                                        "Only the records before it are added.")
                             .arg(path)
                             .arg(records.size() + 1)
                             .arg(QString::fromStdString(list.Problem())));
    else if (list.RecordsInFile() > records.size())
        prompts_.warning(QStringLiteral("File %1 holds %2 records; a list holds at most %3.\r"
                                        "The first %3 are added, the rest is left out.")
                             .arg(path)
                             .arg(list.RecordsInFile())
                             .arg(records.size()));
    const int added = static_cast<int>(records.size());
    // A list added while another is still being stored goes in after it.
    listAdding_->add(std::move(records));
    return added;
}

void MainWindow::storeListStep(std::span<const FractalRecord> records, std::size_t done,
                               std::size_t total) {
    // A drawing under way stores CurrentFractal when it ends: it must find its own record
    // there, not the last one added.
    const FractalRecord drawn = CurrentFractal;
    listNamesDeferred_ = true;
    for (const FractalRecord& record : records) {
        CurrentFractal = record;
        StoreCurrentFractal();
    }
    listNamesDeferred_ = false;
    // The names once for the whole step: every filled entry's, the newest selected.
    const int lastFilled =
        FractalList.Filled(FractalList::SlotCount - 1) ? FractalList::SlotCount - 1 : CurrentIndex;
    parametersWindow->showListNames(FractalList, lastFilled);
    parametersWindow->selectListEntry(CurrentIndex);
    showListEntry(CurrentIndex);
    if (isDrawing()) {
        CurrentFractal = drawn;
        return; // the gauge is the drawing's
    }
    // A list added in one step needs no progress.
    if (total > records.size())
        progressGauge_->setPercentShaded(
            gaugePercent(static_cast<int>(done), static_cast<int>(total)));
}

// ---------------------------------------------------------------------------------------------
// Run state, status bar, picture

void MainWindow::SetRunState(std::uint8_t state) {
    if (const auto text = RunStateText(state))
        runStateLabel_->setText(
            QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    CurrentFractal.RunState = state;
    if (FractalList.Filled(CurrentIndex)) FractalList[CurrentIndex].RunState = state;
}

int MainWindow::gaugePercent(int value, int total) {
    if (total == 0) return 0;
    return Round(static_cast<long double>(value) / total * 100);
}

QString MainWindow::elapsedText(std::chrono::milliseconds elapsed) {
    constexpr long long day = 24LL * 60 * 60 * 1000;
    const long long ms = ((elapsed.count() % day) + day) % day;
    return QLocale().toString(QTime(0, 0).addMSecs(static_cast<int>(ms)), LongTimeFormat(false));
}

QString MainWindow::dateTimeText() {
    const QLocale locale;
    return locale.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(QTime::currentTime(), LongTimeFormat(true));
}

std::optional<ImageBuffer> MainWindow::bufferOf(const QImage& image) {
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    ImageBuffer buffer;
    if (picture.isNull() || !buffer.Resize(picture.width(), picture.height())) return std::nullopt;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            buffer.Set(x, y,
                       MakeColor(static_cast<std::uint32_t>(qRed(line[x])),
                                 static_cast<std::uint32_t>(qGreen(line[x])),
                                 static_cast<std::uint32_t>(qBlue(line[x]))));
    }
    return buffer;
}

void MainWindow::showOpenedPicture(ImageBuffer picture) {
    // The scan paints into ImageBitmap: it must be gone before the picture takes its place.
    if (drawingRun_.isRunning()) abandonScan();
    ImageBitmap = std::move(picture);
    showPicture();
    layOutClientArea();
}

void MainWindow::setFloatingWindowsOnTop(bool onTop) {
    for (FloatingWindow* window : floatingWindows())
        if (window) window->setStaysOnTop(onTop);
}

// Only what is in sight of the picture is painted again: a progress update of the largest
// picture copies no more than the window shows.
void MainWindow::showPicture() {
    pictureView_->setPicture(&ImageBitmap);
}

void MainWindow::setViewMapping(ViewMapping view) {
    view.ComputeSteps();
    engine.View = view;
}

bool MainWindow::setImageSize(int width, int height) {
    if (!ImageBitmap.Resize(std::clamp(width, SmallestBitmapSide, LargestImageSide),
                            std::clamp(height, SmallestBitmapSide, LargestImageSide)))
        return false;
    showPicture();
    layOutClientArea();
    return true;
}

void MainWindow::ProgressTick(int value) {
    if (!statusPanel_->isHidden()) {
        elapsedTimeLabel_->setText(elapsedText(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime)));
        progressGauge_->setPercentShaded(gaugePercent(value, engine.ProgressTotal));
        progressGauge_->update();
    }
    showPicture();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void MainWindow::showCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                                    bool accepted) {
    parametersWindow->showCorrectedTexts(typed, taken);
    // The new iteration text may rename the "Divide by N" item; the record keeps the text the
    // list shows after the correction, as it is read after it.
    if (accepted && taken.Iterations != typed.Iterations)
        CurrentFractal.Over16000 = parametersWindow->parameterTexts().Over16000;
}

void MainWindow::startOrStop() {
    const std::uint8_t state = CurrentFractal.RunState;
    if (state == ToByte(RunStateCode::OnCourse) || state == ToByte(RunStateCode::Paused)) {
        stopDrawing();
        return;
    }
    // A scan can still be under way here only when a list entry copied into CurrentFractal
    // brought another run state with it: that scan is given up before the new one starts.
    if (drawingRun_.isRunning()) abandonScan();

    ParameterTexts texts = parametersWindow->parameterTexts();
    const ParameterTexts typed = texts;
    engine.DeepZoom = menu_->action(MenuCommand::DeepZoom)->isChecked();
    DrawingPreparation drawing =
        PrepareDrawing(texts, CurrentFractal, engine,
                       [this](int width, int height) { return setImageSize(width, height); });
    showCorrectedTexts(typed, texts, drawing.Intake.Status == IntakeStatus::Accepted);
    if (!drawing.Ready) {
        if (drawing.Intake.Status == IntakeStatus::NotAnInteger)
            prompts_.error(FromRecordText(drawing.Message));
        else
            prompts_.warning(FromRecordText(drawing.Message));
        return;
    }
    PaletteTable = std::move(drawing.Palette);
    if (!drawing.Warning.empty()) prompts_.warning(FromRecordText(drawing.Warning));
    deepPathLabel_->setVisible(engine.View.Deep != nullptr);
    layOutClientArea();

    if (menu_->action(MenuCommand::AutoHide)->isChecked()) hideFloatingWindowsForDrawing();
    SetRunState(ToByte(RunStateCode::OnCourse));
    menu_->action(MenuCommand::Start)->setText(QStringLiteral("&Stop"));
    if (toolboxWindow) toolboxWindow->showDrawingStarted();
    progressGauge_->setPercentShaded(0);
    elapsedTimeLabel_->setText(QStringLiteral("0.00.00"));
    startTime = Clock::now();
    drawingRun_.start(ImageBitmap, engine, PaletteTable, drawing.ScanRefinement);
}

// Start during a drawing (or while paused): the drawing is finished and stored as it stands.
void MainWindow::stopDrawing() {
    drawingRun_.leave();
    FinishDrawing();
    SetRunState(ToByte(RunStateCode::Stopped));
}

void MainWindow::pauseOrContinue() {
    if (CurrentFractal.RunState != ToByte(RunStateCode::Paused)) {
        menu_->action(MenuCommand::Pause)->setText(QStringLiteral("&Continue"));
        if (toolboxWindow) toolboxWindow->showPaused(true);
        SetRunState(ToByte(RunStateCode::Paused));
    } else {
        menu_->action(MenuCommand::Pause)->setText(QStringLiteral("&Pause"));
        if (toolboxWindow) toolboxWindow->showPaused(false);
        SetRunState(ToByte(RunStateCode::OnCourse));
        // A progress update waiting for Continue goes on at once.
        drawingRun_.wakeUp();
    }
}

void MainWindow::FinishDrawing() {
    PaletteTable = {};
    CurrentFractal.Time =
        ToRecordText(dateTimeText() + QLatin1Char(' ') + elapsedTimeLabel_->text());
    SetRunState(ToByte(RunStateCode::Done));
    StoreCurrentFractal();
    if (afterDrawingStored_) std::exchange(afterDrawingStored_, nullptr)();
    showAutoHiddenWindows();
    menu_->action(MenuCommand::Start)->setText(QStringLiteral("&Start"));
    if (toolboxWindow) toolboxWindow->showDrawingFinished();
    ProgressTick(engine.ProgressTotal);
    if (menu_->action(MenuCommand::Pause)->text() != QStringLiteral("&Pause"))
        menu_->action(MenuCommand::Pause)->setText(QStringLiteral("&Pause"));
}

void MainWindow::callAfterDrawingStored(std::function<void()> action) {
    afterDrawingStored_ = std::move(action);
}

// A scan still under way when a new Start begins is given up: no finish, no store.
void MainWindow::abandonScan() {
    drawingRun_.leave();
    afterDrawingStored_ = nullptr;
    PaletteTable = {};
    menu_->action(MenuCommand::Start)->setText(QStringLiteral("&Start"));
    if (toolboxWindow) toolboxWindow->showDrawingFinished();
    showAutoHiddenWindows();
}

// ---------------------------------------------------------------------------------------------
// Floating windows, View menu, settings

void MainWindow::attachToolboxWindow(ToolboxWindow* window) {
    toolboxWindow = window;
    window->setOwnerWindow(this);
    connect(window, &FloatingWindow::shownChanged, menu_->action(MenuCommand::Toolbox),
            &QAction::setChecked);
    // Shown during a drawing by other means, the window is the user's again.
    connect(window, &FloatingWindow::shownChanged, this, [this, window](bool shown) {
        if (shown) forgetAutoHidden(window);
    });
    menu_->action(MenuCommand::Toolbox)->setChecked(window->isVisible());
    // Each button runs its menu command, and can be pressed while the command can run.
    using Command = ToolboxWindow::Command;
    const std::pair<Command, QAction*> commands[] = {
        {Command::Start, menu_->action(MenuCommand::Start)},
        {Command::Pause, menu_->action(MenuCommand::Pause)},
        {Command::SaveImage, menu_->action(MenuCommand::SaveImage)},
        {Command::Open, menu_->action(MenuCommand::Open)},
        {Command::Save, menu_->action(MenuCommand::Save)},
        {Command::ZoomIn, menu_->action(MenuCommand::ZoomIn)},
        {Command::ZoomOut, menu_->action(MenuCommand::ZoomOut)},
        {Command::ZoomWindow, menu_->action(MenuCommand::ZoomWindow)},
    };
    for (const auto& [button, action] : commands) {
        connect(window, &ToolboxWindow::commandRequested, action,
                [button, action](Command requested) {
                    if (requested == button) action->trigger();
                });
        // Pause is offered only during a drawing, which the Toolbox follows itself.
        if (button == Command::Pause) continue;
        window->setCommandEnabled(button, action->isEnabled());
        connect(action, &QAction::enabledChanged, window,
                [window, button](bool enabled) { window->setCommandEnabled(button, enabled); });
    }
}

std::array<FloatingWindow*, 2> MainWindow::floatingWindows() const {
    return {parametersWindow, toolboxWindow};
}

// Only the windows shown now are hidden and remembered: a window the user closed stays closed.
void MainWindow::hideFloatingWindowsForDrawing() {
    for (FloatingWindow* window : floatingWindows()) {
        if (window == nullptr || !window->isVisible()) continue;
        window->hide();
        autoHiddenWindows_.push_back(window);
    }
}

// Brought back also when the option was turned off during the drawing: nothing else would.
void MainWindow::showAutoHiddenWindows() {
    for (FloatingWindow* window : std::exchange(autoHiddenWindows_, {}))
        window->show();
}

void MainWindow::forgetAutoHidden(FloatingWindow* window) {
    std::erase(autoHiddenWindows_, window);
}

void MainWindow::toggleToolbox() {
    if (toolboxWindow) toolboxWindow->setVisible(!toolboxWindow->isVisible());
    menu_->action(MenuCommand::Toolbox)->setChecked(toolboxWindow && toolboxWindow->isVisible());
}

void MainWindow::toggleParametersWindow() {
    if (parametersWindow) parametersWindow->setVisible(!parametersWindow->isVisible());
    menu_->action(MenuCommand::Parameters)
        ->setChecked(parametersWindow && parametersWindow->isVisible());
}

// The window grows or shrinks by the status bar's height, so the picture keeps its room.
void MainWindow::toggleStatusBar() {
    const bool show = statusPanel_->isHidden();
    statusPanel_->setVisible(show);
    menu_->action(MenuCommand::StatusBar)->setChecked(show);
    resize(width(), height() + (show ? statusPanel_->height() : -statusPanel_->height()));
    layOutClientArea();
}

void MainWindow::loadSettings(const QString& commandLineFile) {
    const ProgramSettings s = settings_.readAtStart();
    const ProgramSettings defaults;

    if (s.Maximizes())
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (s.MakesNormal())
        setWindowState(windowState() &
                       ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (s.AppliesPlacement()) {
        resize(UsableWindowSize(s.MainWidth, defaults.MainWidth),
               UsableWindowSize(s.MainHeight, defaults.MainHeight));
        PlaceWindow(this, s.MainLeft, s.MainTop, defaults.MainLeft, defaults.MainTop);
    }

    menu_->action(MenuCommand::AutoHide)->setChecked(s.AutoHide);
    menu_->action(MenuCommand::DeepZoom)->setChecked(s.DeepZoom);
    // The status bar is shown as its check mark says; the stored height already allows for it.
    statusPanel_->setVisible(s.StatusBar);
    menu_->action(MenuCommand::StatusBar)->setChecked(s.StatusBar);
    layOutClientArea();

    if (parametersWindow) {
        PlaceWindow(parametersWindow, s.ParametersLeft, s.ParametersTop, defaults.ParametersLeft,
                    defaults.ParametersTop);
        parametersWindow->setVisible(s.Parameters);
    }
    menu_->action(MenuCommand::Parameters)->setChecked(s.Parameters && parametersWindow != nullptr);
    if (toolboxWindow) {
        PlaceWindow(toolboxWindow, s.ToolboxLeft, s.ToolboxTop, defaults.ToolboxLeft,
                    defaults.ToolboxTop);
        toolboxWindow->setVisible(s.Toolbox);
    }
    menu_->action(MenuCommand::Toolbox)->setChecked(s.Toolbox && toolboxWindow != nullptr);

    // The starting fractal: the command line's, else the configured one. One that cannot be
    // read leaves the default values; when the user named it (a file manager opening it), that
    // is reported rather than passed off as the file's picture. A list file on the command line
    // (".mnl", as the desktop hands it over) is added to the list as Add List adds it, and the
    // starting values are drawn.
    const bool listArgument =
        QFileInfo(commandLineFile).suffix().compare(QStringLiteral("mnl"), Qt::CaseInsensitive) ==
        0;
    const QString starting = commandLineFile.isEmpty() || listArgument
                                 ? QString::fromStdString(s.StartingValues)
                                 : commandLineFile;
    if (!starting.isEmpty() && starting != QLatin1String(NoStartingValues) &&
        !readStartingFractal(starting) && starting == commandLineFile)
        reportUnreadableCommandLineFile(commandLineFile);
    ShowRecordInWindow();
    showListEntry(parametersWindow->currentListEntry()); // entry 0
    if (listArgument) {
        // Add List says itself why a file it cannot read adds nothing; a missing file and one
        // too short to hold a record are told as for a fractal file.
        const QFileInfo list(commandLineFile);
        if (!list.exists())
            reportUnreadableCommandLineFile(commandLineFile);
        else if (addListFile(commandLineFile) == 0 && list.isFile() && list.isReadable() &&
                 list.size() < static_cast<qint64>(FractalRecord::Size))
            reportUnreadableCommandLineFile(commandLineFile);
    }
    startOrStop();
}

void MainWindow::reportUnreadableCommandLineFile(const QString& path) {
    // The floating windows, just shown on top, would hide the box.
    setFloatingWindowsOnTop(false);
    if (!QFileInfo::exists(path))
        prompts_.warning(QStringLiteral("File ") + path + QStringLiteral(" not found"));
    else
        prompts_.warning(QStringLiteral("File ") + path +
                         QStringLiteral(" is not a valid Quintara file"));
    setFloatingWindowsOnTop(true);
}

bool MainWindow::saveSettings() {
    return settings_.update([this](ProgramSettings& s) {
        s.Status = isMaximized() ? 3 : 1;
        // Places are those of the client area, which a restart restores exactly whatever frame
        // the desktop draws round it.
        s.MainTop = geometry().y();
        s.MainLeft = geometry().x();
        s.MainWidth = width();
        s.MainHeight = height();
        s.AutoHide = menu_->action(MenuCommand::AutoHide)->isChecked();
        s.DeepZoom = menu_->action(MenuCommand::DeepZoom)->isChecked();
        s.Parameters = menu_->action(MenuCommand::Parameters)->isChecked();
        s.Toolbox = menu_->action(MenuCommand::Toolbox)->isChecked();
        s.StatusBar = menu_->action(MenuCommand::StatusBar)->isChecked();
        if (parametersWindow) {
            s.ParametersTop = parametersWindow->place().y();
            s.ParametersLeft = parametersWindow->place().x();
        }
        if (toolboxWindow) {
            s.ToolboxTop = toolboxWindow->place().y();
            s.ToolboxLeft = toolboxWindow->place().x();
        }
    });
}

// The box would be covered by the floating windows, which stay on top of everything.
void MainWindow::reportSettingsWriteFailure(const QString& text) {
    const bool floatingOnTop =
        parametersWindow && parametersWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    setFloatingWindowsOnTop(false);
    prompts_.error(text);
    if (floatingOnTop) setFloatingWindowsOnTop(true);
}

// ---------------------------------------------------------------------------------------------
// Default, restored and starting values

// The built-in values (entry 0) under the name now shown, ready for the next Start; nothing
// is drawn and the list stays as it is.
void MainWindow::useDefaultValues() {
    CurrentFractal = FractalList[0];
    CurrentFractal.Name = parametersWindow->recordName();
    ShowRecordInWindow();
}

// The entry selected on the List page (the current one when none is) drawn again under the
// name now shown; the drawing is stored as a new entry like every other.
void MainWindow::restoreOldValues() {
    int entry = parametersWindow->currentListEntry();
    if (entry < 0) entry = CurrentIndex;
    if (!FractalList.Filled(entry)) return;
    CurrentFractal = FractalList[entry];
    CurrentFractal.Name = parametersWindow->recordName();
    ShowRecordInWindow();
    startOrStop();
}

// The choice counts from the next start of the program; the fractal shown stays.
void MainWindow::selectStartingValues() {
    startingValuesDialog_->listFractalFilesIn(fractalDirectory());
    switch (startingValuesDialog_->exec()) {
    case QDialog::Accepted:
        writeStartingValues(startingValuesDialog_->selectedPath());
        break;
    case QDialog::Rejected: // "None" or Escape
        writeStartingValues(QString::fromLatin1(NoStartingValues));
        break;
    default: // closed through the window frame
        break;
    }
}

QString MainWindow::fractalDirectory() const {
    return settings_.fractalDirectory();
}

bool MainWindow::writeStartingValues(const QString& value) {
    return settings_.writeStartingValues(value);
}
