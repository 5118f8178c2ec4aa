// The main window: layout, what the menu items run, the run state and status bar, and the
// drawing, driven from the event loop one unit at a time.
#include "gui/MainWindow.h"

#include "core/engine/DrawingPreparation.h"
#include "core/engine/EngineLimits.h"
#include "core/record/RunState.h"
#include "core/settings/ProgramSettings.h"
#include "gui/MainMenu.h"
#include "gui/ProgramIcon.h"
#include "gui/ProgramIdentity.h"
#include "gui/RecordText.h"
#include "gui/StatusBarTexts.h"
#include "gui/WindowFonts.h"
#include "gui/WindowPlacement.h"
#include "gui/document/StartingFractal.h"
#include "gui/picture/PicturePanel.h"
#include "gui/widgets/StatusPanel.h"
#include "gui/windows/AboutBox.h"
#include "gui/windows/CornerCoordinatesDialog.h"
#include "gui/windows/HelpWindow.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/StartingValuesDialog.h"
#include "gui/windows/ToolboxWindow.h"
#include "gui/windows/ZoomMovieDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

MainWindow::MainWindow(Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts),
      document_(prompts, ToRecordText(DateTimeText() + QStringLiteral(" 0.00.00"))),
      drawingRun_(document_), listAdding_(new ListFileAdding(document_, prompts, *this, this)),
      settings_(prompts, [this](const QString& text) { reportSettingsWriteFailure(text); }),
      fileCommands_(document_, *this, floatingWindows_, *listAdding_, prompts) {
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

    startTime_ = Clock::now();
    connect(&document_, &FractalDocument::runStateChanged, statusPanel_,
            &StatusPanel::showRunState);
    statusPanel_->showRunState(document_.CurrentFractal.RunState);

    connect(&drawingRun_, &DrawingRun::progressUpdate, this, &MainWindow::showProgress);
    connect(&drawingRun_, &DrawingRun::finished, this, &MainWindow::finishDrawing);
    connect(listAdding_, &ListFileAdding::progressed, statusPanel_, &StatusPanel::showPercent);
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

    picturePanel_ = new PicturePanel(document_, prompts_, client);
    connect(picturePanel_, &PicturePanel::centreChosen, this,
            [this](const std::string& real, const std::string& imaginary) {
                if (parametersWindow_) parametersWindow_->showCentre(real, imaginary);
            });
    connect(picturePanel_, &PicturePanel::magnificationChosen, this,
            [this](const std::string& magnification) {
                if (parametersWindow_) parametersWindow_->showMagnification(magnification);
            });
    connect(picturePanel_, &PicturePanel::drawingRequested, this, [this](bool scrollToCentre) {
        // Draws the new view, or stops the drawing under way (the new view waits for Start).
        startOrStop();
        if (scrollToCentre && isDrawing()) picturePanel_->scrollToPictureCentre();
    });

    statusPanel_ = new StatusPanel(client);
}

void MainWindow::connectMenu() {
    // Auto Hide and Deep Zoom are their check marks alone: the actions turn them over by
    // themselves.
    const std::pair<MenuCommand, void (MainWindow::*)()> commands[] = {
        {MenuCommand::Open, &MainWindow::openFractalFile},
        {MenuCommand::Save, &MainWindow::saveFractalFile},
        {MenuCommand::SaveImage, &MainWindow::saveImage},
        {MenuCommand::AddList, &MainWindow::addList},
        {MenuCommand::SaveList, &MainWindow::saveList},
        {MenuCommand::MakeZoomMovie, &MainWindow::makeZoomMovie},
        {MenuCommand::Start, &MainWindow::startOrStop},
        {MenuCommand::Pause, &MainWindow::pauseOrContinue},
        {MenuCommand::ZoomIn, &MainWindow::zoomIn},
        {MenuCommand::ZoomOut, &MainWindow::zoomOut},
        {MenuCommand::ZoomWindow, &MainWindow::zoomWindow},
        {MenuCommand::TestSpeed, &MainWindow::testSpeed},
        {MenuCommand::About, &MainWindow::showAbout},
        {MenuCommand::Contents, &MainWindow::showHelpContents},
        {MenuCommand::Tutorial, &MainWindow::showTutorial},
        {MenuCommand::RestoreOldValues, &MainWindow::restoreOldValues},
        {MenuCommand::DefaultValues, &MainWindow::useDefaultValues},
        {MenuCommand::SelectStartingValues, &MainWindow::selectStartingValues},
        {MenuCommand::Toolbox, &MainWindow::toggleToolbox},
        {MenuCommand::Parameters, &MainWindow::toggleParametersWindow},
        {MenuCommand::StatusBar, &MainWindow::toggleStatusBar},
    };
    for (const auto& [command, handler] : commands)
        connect(menu_->action(command), &QAction::triggered, this, handler);
    connect(menu_->action(MenuCommand::Exit), &QAction::triggered, this, &QWidget::close);
}

void MainWindow::layOutClientArea() {
    const QWidget* client = centralWidget();
    const int clientWidth = client->width();
    const int clientHeight = client->height();
    // The status bar is aligned to the bottom of the client area.
    statusPanel_->setGeometry(0, clientHeight - statusPanel_->height(), clientWidth,
                              statusPanel_->height());

    const int statusHeight = statusPanel_->isHidden() ? 0 : statusPanel_->height();
    picturePanel_->setGeometry(0, 0, clientWidth, clientHeight - statusHeight);
    picturePanel_->layOut();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) layOutClientArea();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        showHelpFor(static_cast<QWidget*>(watched));
        return true;
    }
    // Key preview: every key pressed in this window, or in the Toolbox, passes here before the
    // control sees it. Escape disarms the picture's zoom.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == this || (toolboxWindow_ != nullptr && window == toolboxWindow_))
            picturePanel_->cancelZoomMode();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Commands: zoom, corners, help, movie, speed test

void MainWindow::zoomIn() {
    picturePanel_->armZoom(ZoomMode::In);
}

void MainWindow::zoomOut() {
    picturePanel_->armZoom(ZoomMode::Out);
}

void MainWindow::zoomWindow() {
    document_.SyncListFromWindow();
    picturePanel_->armZoom(ZoomMode::Window);
}

void MainWindow::showCornerCoordinates() {
    if (cornerCoordinatesDialog_->showCornersOf(parametersWindow_))
        cornerCoordinatesDialog_->exec();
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
    if (!zoomMovieDialog_->isMaking()) zoomMovieDialog_->setFractal(document_.CurrentFractal);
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
    const WorkingValues& values = document_.engine.Values;
    speedTest_.start(SpeedTestValues(values.FormulaKind, values.SquareC), speedTestSeconds);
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
// The floating windows

void MainWindow::attachParametersWindow(ParametersWindow* window) {
    parametersWindow_ = window;
    floatingWindows_.setParametersWindow(window);
    window->setOwnerWindow(this);
    window->setProperty(HelpContextProperty, ParametersHelpContext);
    window->showDocument(document_);
    connect(window, &ParametersWindow::cornerCoordinatesRequested, this,
            &MainWindow::showCornerCoordinates);
    menu_->runFromButtonsOf(window);
    connect(window, &FloatingWindow::shownChanged, menu_->action(MenuCommand::Parameters),
            &QAction::setChecked);
    menu_->action(MenuCommand::Parameters)->setChecked(window->isVisible());
}

void MainWindow::attachToolboxWindow(ToolboxWindow* window) {
    toolboxWindow_ = window;
    floatingWindows_.setToolboxWindow(window);
    window->setOwnerWindow(this);
    menu_->runFromButtonsOf(window);
    connect(window, &FloatingWindow::shownChanged, menu_->action(MenuCommand::Toolbox),
            &QAction::setChecked);
    menu_->action(MenuCommand::Toolbox)->setChecked(window->isVisible());
}

void MainWindow::toggleToolbox() {
    menu_->action(MenuCommand::Toolbox)->setChecked(floatingWindows_.toggle(toolboxWindow_));
}

void MainWindow::toggleParametersWindow() {
    menu_->action(MenuCommand::Parameters)->setChecked(floatingWindows_.toggle(parametersWindow_));
}

// The window grows or shrinks by the status bar's height, so the picture keeps its room.
void MainWindow::toggleStatusBar() {
    const bool show = statusPanel_->isHidden();
    statusPanel_->setVisible(show);
    menu_->action(MenuCommand::StatusBar)->setChecked(show);
    resize(width(), height() + (show ? statusPanel_->height() : -statusPanel_->height()));
    layOutClientArea();
}

// ---------------------------------------------------------------------------------------------
// Run state, status bar, picture

void MainWindow::showOpenedPicture(ImageBuffer picture) {
    // The scan paints into the document's picture: it must be gone before the picture takes
    // its place.
    if (drawingRun_.isRunning()) abandonScan();
    document_.ImageBitmap = std::move(picture);
    showPicture();
    layOutClientArea();
}

// Only what is in sight of the picture is painted again: a progress update of the largest
// picture copies no more than the window shows.
void MainWindow::showPicture() {
    picturePanel_->showPicture(&document_.ImageBitmap);
}

bool MainWindow::setImageSize(int width, int height) {
    if (!document_.ImageBitmap.Resize(std::clamp(width, SmallestBitmapSide, LargestImageSide),
                                      std::clamp(height, SmallestBitmapSide, LargestImageSide)))
        return false;
    showPicture();
    layOutClientArea();
    return true;
}

void MainWindow::showProgress(int value) {
    if (!statusPanel_->isHidden()) {
        statusPanel_->showElapsed(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime_));
        statusPanel_->showPercent(GaugePercent(value, document_.engine.ProgressTotal));
    }
    showPicture();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void MainWindow::showCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                                    bool accepted) {
    parametersWindow_->showCorrectedTexts(typed, taken);
    // The new iteration text may rename the "Divide by N" item; the record keeps the text the
    // list shows after the correction, as it is read after it.
    if (accepted && taken.Iterations != typed.Iterations)
        document_.CurrentFractal.Over16000 = parametersWindow_->parameterTexts().Over16000;
}

void MainWindow::startOrStop() {
    const std::uint8_t state = document_.CurrentFractal.RunState;
    if (state == ToByte(RunStateCode::OnCourse) || state == ToByte(RunStateCode::Paused)) {
        stopDrawing();
        return;
    }
    // A scan can still be under way here only when a list entry copied into the current
    // fractal brought another run state with it: that scan is given up before the new one.
    if (drawingRun_.isRunning()) abandonScan();

    ParameterTexts texts = parametersWindow_->parameterTexts();
    const ParameterTexts typed = texts;
    EngineState& engine = document_.engine;
    engine.DeepZoom = menu_->action(MenuCommand::DeepZoom)->isChecked();
    DrawingPreparation drawing =
        PrepareDrawing(texts, document_.CurrentFractal, engine,
                       [this](int width, int height) { return setImageSize(width, height); });
    showCorrectedTexts(typed, texts, drawing.Intake.Status == IntakeStatus::Accepted);
    if (!drawing.Ready) {
        if (drawing.Intake.Status == IntakeStatus::NotAnInteger)
            prompts_.error(FromRecordText(drawing.Message));
        else
            prompts_.warning(FromRecordText(drawing.Message));
        return;
    }
    document_.PaletteTable = std::move(drawing.Palette);
    if (!drawing.Warning.empty()) prompts_.warning(FromRecordText(drawing.Warning));
    statusPanel_->showDeepPath(engine.View.Deep != nullptr);
    layOutClientArea();

    if (menu_->action(MenuCommand::AutoHide)->isChecked()) floatingWindows_.hideForDrawing();
    document_.SetRunState(ToByte(RunStateCode::OnCourse));
    menu_->action(MenuCommand::Start)->setText(QStringLiteral("&Stop"));
    if (toolboxWindow_) toolboxWindow_->showDrawingStarted();
    statusPanel_->showStart();
    startTime_ = Clock::now();
    drawingRun_.start(drawing.ScanRefinement);
}

// Start during a drawing (or while paused): the drawing is finished and stored as it stands.
void MainWindow::stopDrawing() {
    drawingRun_.leave();
    finishDrawing();
    document_.SetRunState(ToByte(RunStateCode::Stopped));
}

void MainWindow::pauseOrContinue() {
    const bool pausing = document_.CurrentFractal.RunState != ToByte(RunStateCode::Paused);
    menu_->action(MenuCommand::Pause)
        ->setText(pausing ? QStringLiteral("&Continue") : QStringLiteral("&Pause"));
    if (toolboxWindow_) toolboxWindow_->showPaused(pausing);
    document_.SetRunState(ToByte(pausing ? RunStateCode::Paused : RunStateCode::OnCourse));
    // A progress update waiting for Continue goes on at once.
    if (!pausing) drawingRun_.wakeUp();
}

void MainWindow::finishDrawing() {
    document_.PaletteTable = {};
    document_.CurrentFractal.Time =
        ToRecordText(DateTimeText() + QLatin1Char(' ') + statusPanel_->elapsedText());
    document_.SetRunState(ToByte(RunStateCode::Done));
    document_.StoreCurrentFractal();
    if (afterDrawingStored_) std::exchange(afterDrawingStored_, nullptr)();
    floatingWindows_.showAutoHidden();
    menu_->action(MenuCommand::Start)->setText(QStringLiteral("&Start"));
    if (toolboxWindow_) toolboxWindow_->showDrawingFinished();
    showProgress(document_.engine.ProgressTotal);
    menu_->action(MenuCommand::Pause)->setText(QStringLiteral("&Pause"));
}

void MainWindow::callAfterDrawingStored(std::function<void()> action) {
    afterDrawingStored_ = std::move(action);
}

// A scan still under way when a new Start begins is given up: no finish, no store.
void MainWindow::abandonScan() {
    drawingRun_.leave();
    afterDrawingStored_ = nullptr;
    document_.PaletteTable = {};
    menu_->action(MenuCommand::Start)->setText(QStringLiteral("&Start"));
    if (toolboxWindow_) toolboxWindow_->showDrawingFinished();
    floatingWindows_.showAutoHidden();
}

// ---------------------------------------------------------------------------------------------
// Settings

void MainWindow::loadSettings(const QString& commandLineFile) {
    const ProgramSettings s = settings_.readAtStart();
    PlaceMainWindow(this, s);
    menu_->action(MenuCommand::AutoHide)->setChecked(s.AutoHide);
    menu_->action(MenuCommand::DeepZoom)->setChecked(s.DeepZoom);
    // The status bar is shown as its check mark says; the stored height already allows for it.
    statusPanel_->setVisible(s.StatusBar);
    menu_->action(MenuCommand::StatusBar)->setChecked(s.StatusBar);
    layOutClientArea();
    floatingWindows_.applySettings(s);
    menu_->action(MenuCommand::Parameters)->setChecked(s.Parameters && parametersWindow_);
    menu_->action(MenuCommand::Toolbox)->setChecked(s.Toolbox && toolboxWindow_);

    StartingFractal(document_, *listAdding_, floatingWindows_, prompts_)
        .open(commandLineFile, QString::fromStdString(s.StartingValues));
    startOrStop();
}

bool MainWindow::saveSettings() {
    return settings_.update([this](ProgramSettings& s) {
        StoreMainWindowPlace(this, s);
        s.AutoHide = menu_->action(MenuCommand::AutoHide)->isChecked();
        s.DeepZoom = menu_->action(MenuCommand::DeepZoom)->isChecked();
        s.Parameters = menu_->action(MenuCommand::Parameters)->isChecked();
        s.Toolbox = menu_->action(MenuCommand::Toolbox)->isChecked();
        s.StatusBar = menu_->action(MenuCommand::StatusBar)->isChecked();
        floatingWindows_.storePlaces(s);
    });
}

// The box would be covered by the floating windows, which stay on top of everything.
void MainWindow::reportSettingsWriteFailure(const QString& text) {
    const bool floatingOnTop = floatingWindows_.isOnTop();
    floatingWindows_.setOnTop(false);
    prompts_.error(text);
    if (floatingOnTop) floatingWindows_.setOnTop(true);
}

bool MainWindow::writeStartingValues(const QString& value) {
    return settings_.writeStartingValues(value);
}

QString MainWindow::fractalDirectory() const {
    return settings_.fractalDirectory();
}

// ---------------------------------------------------------------------------------------------
// Default, restored and starting values

// The built-in values (entry 0) under the name now shown, ready for the next Start; nothing
// is drawn and the list stays as it is.
void MainWindow::useDefaultValues() {
    document_.takeEntryUnderTypedName(0);
}

// The entry selected on the List page (the current one when none is) drawn again under the
// name now shown; the drawing is stored as a new entry like every other.
void MainWindow::restoreOldValues() {
    const int selected = document_.selectedEntry();
    if (document_.takeEntryUnderTypedName(selected < 0 ? document_.CurrentIndex : selected))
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
