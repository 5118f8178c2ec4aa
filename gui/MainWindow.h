// The main window: owns the picture, the current record, the list of fractals and the engine
// state, and starts, pauses and stops the drawing run.
#pragma once

#include "DrawingRun.h"
#include "FileCommands.h"
#include "Prompts.h"
#include "SpeedTestRun.h"
#include "engine/Color.h"
#include "engine/ImageBuffer.h"
#include "engine/ParameterIntake.h"
#include "navigation/ZoomGesture.h"
#include "record/FractalList.h"
#include "record/FractalRecord.h"

#include <QImage>
#include <QMainWindow>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QScrollArea;
class PictureView;
class ProgressGauge;
class ZoomBand;
class ParametersWindow;
class AboutBox;
class CornerCoordinatesDialog;
class HelpWindow;
class ToolboxWindow;
class StartingValuesDialog;
class IniFile;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    // Creates the window with the starting record as the current fractal and list entry 0, in
    // run state "None". The Parameters window is created separately and attached.
    explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The record being drawn or shown, the history and the index of its current entry.
    FractalRecord CurrentFractal;
    ::FractalList FractalList;
    int CurrentIndex = 0;

    // The floating windows, created separately and attached: the View menu's check marks
    // follow them, the Toolbox's buttons run the menu commands.
    void attachParametersWindow(ParametersWindow* window);
    void attachToolboxWindow(ToolboxWindow* window);
    ParametersWindow* parametersWindow = nullptr;
    ToolboxWindow* toolboxWindow = nullptr;
    AboutBox* aboutBox;
    CornerCoordinatesDialog* cornerCoordinatesDialog;
    StartingValuesDialog* startingValuesDialog;
    HelpWindow* helpWindow;

    // The settings file ("quintara.ini"); empty for none, so that nothing is read or written.
    QString settingsPath;
    // Applies the settings file at start-up (window places, options, which floating windows
    // show), reads the starting fractal (the command line's fractal file, else the configured
    // one), adds a list file named on the command line, and draws the starting fractal.
    void loadSettings(const QString& commandLineFile);
    // Writes the settings as the program ends; a failed write is reported. False on failure.
    bool saveSettings();
    // Writes the starting fractal's path, or "None", to the settings file at once.
    bool writeStartingValues(const QString& value);
    // Where the Starting Values dialog looks for fractal files: beside the settings file (the
    // program's directory when it can be written).
    QString fractalDirectory() const;

    // The off-screen picture a drawing paints into, and the colour table of the drawing (empty
    // between drawings).
    ImageBuffer ImageBitmap;
    std::vector<Color> PaletteTable;
    // Working values, view mapping, tick interval and progress total of the last Start.
    EngineState engine;
    // The view mapping of the picture shown (engine.View): set by every Start and by opening a
    // fractal file with its saved picture; the zoom commands read it.
    const ViewMapping& viewMapping() const { return engine.View; }
    // Takes the centre (imaginary part negated), magnification, aspect ratio and picture size
    // of view and computes its steps from them, as Start does.
    void setViewMapping(ViewMapping view);
    Clock::time_point startTime;

    // Controls.
    QFrame* picturePanel;
    QScrollArea* pictureScrollArea;
    PictureView* pictureView;
    ZoomBand* zoomBand;
    QFrame* statusPanel; // the status bar
    QLabel* runStateLabel;
    QLabel* elapsedTimeLabel;
    ProgressGauge* progressGauge;

    // Menu items.
    QAction* openAction;
    QAction* saveAction;
    QAction* saveImageAction;
    QAction* addListAction;
    QAction* saveListAction;
    QAction* exitAction;
    QAction* startAction;
    QAction* pauseAction;
    QAction* zoomInAction;
    QAction* zoomOutAction;
    QAction* zoomWindowAction;
    QAction* autoHideAction;
    QAction* restoreOldValuesAction;
    QAction* defaultValuesAction;
    QAction* selectStartingValuesAction;
    QAction* testSpeedAction;
    QAction* toolboxAction;
    QAction* parametersAction;
    QAction* statusBarAction;
    QAction* contentsAction;
    QAction* tutorialAction;
    QAction* aboutAction;

    // The record and the list.
    void StoreCurrentFractal();
    void SyncListFromWindow();
    void ShowRecordInWindow();
    // Makes a list entry (clamped to the current one) the current fractal and shows it on the
    // Parameters window's List page.
    void showListEntry(int entry);

    // Run state, status bar and picture.
    void SetRunState(std::uint8_t state);
    void ProgressTick(int value);
    // Gives the picture a new size (10..20000 each way), all white, shows it and lays the
    // window out again. False when the memory cannot be had.
    bool setImageSize(int width, int height);

    // Commands.
    void startOrStop(); // Stop while a drawing runs or is paused
    void pauseOrContinue();
    // Arm a zoom mode: the next press and release on the picture zoom (refused before anything
    // was drawn). Zoom window first stores the title and comments typed.
    void zoomIn();
    void zoomOut();
    void zoomWindow();
    // The Parameters window's Delta Coordinates button: the corners of its view, modally; OK
    // writes back the centre and magnification of the corners. No drawing starts.
    void showCornerCoordinates();
    void useDefaultValues();
    void restoreOldValues();
    void selectStartingValues();
    void toggleToolbox();
    void toggleParametersWindow();
    void toggleStatusBar();
    void exitProgram();
    // Asks, then measures the iterations per second of the last drawing's formula on a thread
    // of its own; the result is shown when it ends. A drawing keeps its own working values.
    void testSpeed();
    void showAbout();
    void showHelpContents();
    void showTutorial();
    void openFractalFile() { fileCommands_.openFractalFile(); }
    void saveFractalFile() { fileCommands_.saveFractalFile(); }
    void saveImage() { fileCommands_.saveImage(); }
    void addList() { fileCommands_.addList(); }
    void saveList() { fileCommands_.saveList(); }
    void FinishDrawing();
    void layOutClientArea();
    // Sees every key pressed in this window before its controls do.
    void previewKeyPress(QKeyEvent* event);

    // Reads a fractal file into CurrentFractal (an old-version file is converted). A file that
    // cannot be read or is not a fractal file leaves CurrentFractal as it is and gives false.
    bool readStartingFractal(const QString& path);
    // Adds the fractals of a list file to the list as Add List does once its dialog is closed:
    // each whole record, in file order, is stored as a new entry under a generated name with an
    // empty comment. A file that cannot be read adds nothing. Returns how many were added.
    int addListFile(const QString& path);

    // True while a scan is under way (also while it waits in a paused progress update).
    bool isDrawing() const { return drawingRun_.isRunning(); }
    // True while the drawing holds in a progress update until Continue.
    bool isWaitingWhilePaused() const { return drawingRun_.isWaitingWhilePaused(); }
    bool isTestingSpeed() const { return speedTest_.isRunning(); }
    // How long the speed test runs; tests make it short.
    double speedTestSeconds = SpeedTestSeconds;
    // Runs action once, right after the drawing under way is stored; forgotten when that
    // drawing is given up for another.
    void callAfterDrawingStored(std::function<void()> action);

    // Shows a picture read from a file in place of a drawing; a drawing under way is given up.
    void showOpenedPicture(ImageBuffer picture);
    // Takes the floating windows out of the stay-on-top style (while a file dialog is shown)
    // or gives it back.
    void setFloatingWindowsOnTop(bool onTop);

    // The gauge's percentage for a progress value: value / total x 100, rounded half to even;
    // 0 while the total is still 0.
    static int gaugePercent(int value, int total);
    // An elapsed time as a time of day in the user's long time format, without its time zone
    // and day half.
    static QString elapsedText(std::chrono::milliseconds elapsed);
    // The current date and time in the user's short date and long time formats.
    static QString dateTimeText();
    // A Qt image as $00BBGGRR pixels; nothing when the memory cannot be had.
    static std::optional<ImageBuffer> bufferOf(const QImage& image);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createActions();
    void createMenus();

    void armZoom(ZoomMode mode);
    void pictureMousePressed(const QMouseEvent* event);
    void pictureMouseMoved(const QMouseEvent* event);
    void pictureMouseReleased(const QMouseEvent* event);
    void showZoomGesture();

    void showCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                            bool accepted);
    void showPicture();
    void setFloatingWindowsShown(bool shown);
    bool writeSettingsFile(const IniFile& file);
    // A floating window's button is enabled while the menu command it runs is.
    void followEnabledState(QWidget* button, QAction* command);
    void stopDrawing();
    void abandonScan();
    void showSpeedTestResult(const SpeedTestResult& result);
    // F1: the topic of the window or open menu the key was pressed in, else the contents.
    void showHelpFor(QWidget* widget);

    Prompts& prompts_;
    bool settingsWriteFailureShown_ = false;
    QWidget* pictureArea_; // what pictureScrollArea scrolls: pictureView and zoomBand
    DrawingRun drawingRun_;
    ZoomGesture zoomGesture_;
    SpeedTestRun speedTest_;
    std::function<void()> afterDrawingStored_;
    FileCommands fileCommands_;
};
