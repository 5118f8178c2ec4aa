// The main window: the picture and the status bar, what the menu items run, and the drawing,
// started, paused and stopped here and driven from the event loop by a DrawingRun. The fractal
// itself (record, list, picture, working values) is the FractalDocument it shares with the file
// commands and the Parameters window.
#pragma once

#include "core/engine/ParameterIntake.h"
#include "gui/DrawingControl.h"
#include "gui/DrawingRun.h"
#include "gui/FileCommands.h"
#include "gui/SettingsFile.h"
#include "gui/SpeedTestRun.h"
#include "gui/document/FractalDocument.h"
#include "gui/document/ListFileAdding.h"
#include "gui/windows/FloatingWindowSet.h"

#include <QMainWindow>

#include <chrono>
#include <functional>
#include <memory>

class AboutBox;
class CornerCoordinatesDialog;
class HelpWindow;
class MainMenu;
class ParametersWindow;
class PicturePanel;
class Prompts;
class StartingValuesDialog;
class StatusPanel;
class ToolboxWindow;
class ZoomMovieDialog;

class MainWindow : public QMainWindow, public DrawingControl {
    Q_OBJECT

public:
    // Creates the window with the starting record as the current fractal and list entry 0, in
    // run state "None". The floating windows are created separately and attached.
    explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The fractal being explored, shared with the other windows.
    FractalDocument& document() { return document_; }
    const FractalDocument& document() const { return document_; }

    // The floating windows: the View menu's check marks follow them, their buttons run the menu
    // commands, and the Parameters window shows the document.
    void attachParametersWindow(ParametersWindow* window);
    void attachToolboxWindow(ToolboxWindow* window);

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

    // Gives the picture a new size (10..20000 each way), all white, shows it and lays the
    // window out again. False when the memory cannot be had.
    bool setImageSize(int width, int height);
    void layOutClientArea();

    // The menu commands.
    void startOrStop() override; // Stop while a drawing runs or is paused
    void pauseOrContinue();
    // Arm a zoom mode: the next press and release on the picture zoom (refused before anything
    // was drawn). Zoom window first stores the title and comments typed.
    void zoomIn();
    void zoomOut();
    void zoomWindow();
    void useDefaultValues();
    void restoreOldValues();
    void selectStartingValues();
    void openFractalFile() { fileCommands_.openFractalFile(); }
    void saveFractalFile() { fileCommands_.saveFractalFile(); }
    void saveImage() { fileCommands_.saveImage(); }
    void addList() { fileCommands_.addList(); }
    void saveList() { fileCommands_.saveList(); }
    // Asks, then measures the iterations per second of the last drawing's formula on a thread
    // of its own; the result is shown when it ends. A drawing keeps its own working values.
    void testSpeed();
    // How long the speed test runs; tests make it short.
    double speedTestSeconds = SpeedTestSeconds;
    bool isTestingSpeed() const { return speedTest_.isRunning(); }

    // Adds the fractals of a list file to the list as Add List does once its dialog is closed;
    // see ListFileAdding::add. Returns how many records are added.
    int addListFile(const QString& path) { return listAdding_->add(path); }
    // True while records of an added list are still being stored.
    bool isAddingList() const { return listAdding_->isUnderWay(); }

    // The drawing.
    bool isDrawing() const override { return drawingRun_.isRunning(); }
    // True while the drawing holds in a progress update until Continue.
    bool isWaitingWhilePaused() const { return drawingRun_.isWaitingWhilePaused(); }
    void callAfterDrawingStored(std::function<void()> action) override;
    void showOpenedPicture(ImageBuffer picture) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Clock = std::chrono::steady_clock;

    void createControls();
    void connectMenu();

    void showProgress(int value);
    void showPicture();
    void showCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                            bool accepted);
    void finishDrawing();
    void stopDrawing();
    void abandonScan();
    void showCornerCoordinates();
    void toggleToolbox();
    void toggleParametersWindow();
    void toggleStatusBar();
    void makeZoomMovie();
    void showAbout();
    void showHelpContents();
    void showTutorial();
    // F1: the topic of the window or open menu the key was pressed in, else the contents.
    void showHelpFor(QWidget* widget);
    void showSpeedTestResult(const SpeedTestResult& result);
    void reportSettingsWriteFailure(const QString& text);

    Prompts& prompts_;
    FractalDocument document_;
    FloatingWindowSet floatingWindows_;
    ParametersWindow* parametersWindow_ = nullptr;
    ToolboxWindow* toolboxWindow_ = nullptr;

    // Controls, each named by its object name (tests find them by it).
    PicturePanel* picturePanel_;
    StatusPanel* statusPanel_;       // the status bar
    std::unique_ptr<MainMenu> menu_; // the menu bar and its items

    // The dialogs and the help window, each named by its object name.
    AboutBox* aboutBox_;
    CornerCoordinatesDialog* cornerCoordinatesDialog_;
    StartingValuesDialog* startingValuesDialog_;
    ZoomMovieDialog* zoomMovieDialog_ = nullptr; // made on first use
    HelpWindow* helpWindow_;                     // a top-level window of its own

    DrawingRun drawingRun_;
    Clock::time_point startTime_;
    std::function<void()> afterDrawingStored_;
    SpeedTestRun speedTest_;
    ListFileAdding* listAdding_;
    SettingsFile settings_;
    FileCommands fileCommands_;
};
