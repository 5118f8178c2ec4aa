// The main window: owns the picture, the current record, the list of fractals and the engine
// state, and starts, pauses and stops the drawing run.
#pragma once

#include "DrawingRun.h"
#include "FileCommands.h"
#include "ListAddingSteps.h"
#include "Prompts.h"
#include "SettingsFile.h"
#include "SpeedTestRun.h"
#include "engine/Color.h"
#include "engine/ImageBuffer.h"
#include "engine/ParameterIntake.h"
#include "navigation/ZoomGesture.h"
#include "record/FractalList.h"
#include "record/FractalRecord.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class MainMenu;
class QFrame;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QScrollArea;
class PictureView;
class ProgressGauge;
class ZoomBand;
class FloatingWindow;
class ParametersWindow;
class AboutBox;
class CornerCoordinatesDialog;
class HelpWindow;
class ToolboxWindow;
class StartingValuesDialog;
class ZoomMovieDialog;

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

    // The settings file ("quintara.ini"); empty for none, so that nothing is read or written.
    QString settingsPath() const { return settings_.path(); }
    void setSettingsPath(const QString& path) { settings_.setPath(path); }
    // Applies the settings file at start-up (window places, options, which floating windows
    // show), reads the starting fractal (the command line's fractal file, else the configured
    // one), adds a list file named on the command line, and draws the starting fractal.
    void loadSettings(const QString& commandLineFile);
    // Writes the settings as the program ends; a failed write is reported. False on failure.
    bool saveSettings();
    // Writes the starting fractal's path, or "None", to the settings file at once.
    bool writeStartingValues(const QString& value);
    // Where the Starting Values dialog looks for fractal files: beside the settings file.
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
    // File > Make Zoom Movie: the movie dialog for the current fractal.
    void makeZoomMovie();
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
    // empty comment. A file that cannot be read (also a pipe or a device) adds nothing and is
    // reported, as is a read error part-way (the records before it are added) and a file of
    // more records than a list holds (the first ListFileReader::MaxRecords are added). A long
    // list is added a step at a time from the event loop, its progress on the gauge, so that
    // the window stays responsive. Returns how many records are added.
    int addListFile(const QString& path);
    // A file named on the command line that gives nothing: missing, or not a Quintara file.
    void reportUnreadableCommandLineFile(const QString& path);
    // True while records of an added list are still being stored.
    bool isAddingList() const { return listAdding_->isUnderWay(); }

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
    void connectMenu();

    void armZoom(ZoomMode mode);
    void pictureMousePressed(const QMouseEvent* event);
    void pictureMouseMoved(const QMouseEvent* event);
    void pictureMouseReleased(const QMouseEvent* event);
    void showZoomGesture();
    void scrollToPictureCentre();

    void showCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                            bool accepted);
    void showPicture();
    std::array<FloatingWindow*, 2> floatingWindows() const;
    // Auto Hide: hides the floating windows shown when a drawing starts, and shows those again
    // when it ends.
    void hideFloatingWindowsForDrawing();
    void showAutoHiddenWindows();
    void forgetAutoHidden(FloatingWindow* window);
    void reportSettingsWriteFailure(const QString& text);
    void stopDrawing();
    void abandonScan();
    // Stores one step of an added list: done of total records are stored after it.
    void storeListStep(std::span<const FractalRecord> records, std::size_t done, std::size_t total);
    void showSpeedTestResult(const SpeedTestResult& result);
    // F1: the topic of the window or open menu the key was pressed in, else the contents.
    void showHelpFor(QWidget* widget);

    // Controls, each named by its object name (tests find them by it).
    QFrame* picturePanel_;
    QScrollArea* pictureScrollArea_;
    PictureView* pictureView_;
    ZoomBand* zoomBand_;
    QFrame* statusPanel_; // the status bar
    QLabel* runStateLabel_;
    QLabel* elapsedTimeLabel_;
    QLabel* deepPathLabel_; // shown while the picture is drawn on the deep path
    ProgressGauge* progressGauge_;

    std::unique_ptr<MainMenu> menu_; // the menu bar and its items

    // The dialogs and the help window, each named by its object name.
    AboutBox* aboutBox_;
    CornerCoordinatesDialog* cornerCoordinatesDialog_;
    StartingValuesDialog* startingValuesDialog_;
    ZoomMovieDialog* zoomMovieDialog_ = nullptr; // made on first use
    HelpWindow* helpWindow_;                     // a top-level window of its own

    Prompts& prompts_;
    QWidget* pictureArea_; // what pictureScrollArea scrolls: pictureView and zoomBand
    DrawingRun drawingRun_;
    ZoomGesture zoomGesture_;
    SpeedTestRun speedTest_;
    std::function<void()> afterDrawingStored_;
    ListAddingSteps* listAdding_;
    // While a step of a list is stored, the names of the list's entries are shown once at its
    // end rather than after every entry.
    bool listNamesDeferred_ = false;
    std::vector<FloatingWindow*> autoHiddenWindows_;
    FileCommands fileCommands_;
    SettingsFile settings_;
};
