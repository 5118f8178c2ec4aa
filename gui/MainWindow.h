// The main window: owns the picture, the current record, the list of fractals and the engine
// state, and runs the drawing from the event loop.
#pragma once

#include "record/FractalList.h"
#include "record/FractalRecord.h"
#include "Prompts.h"
#include "engine/Color.h"
#include "engine/ImageBuffer.h"
#include "engine/ParameterIntake.h"
#include "engine/Scanner.h"
#include "engine/WorkerPool.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QScrollArea;
class ProgressGauge;
class ParametersWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    // Creates the window with the starting record as the current fractal and list entry 0, in
    // run state "None". The Parameters window is created separately (it needs the main window)
    // and attached by assigning RUParameters.
    explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The record being drawn or shown, the history and the index of its current entry.
    FractalRecord CurrentFractal;
    ::FractalList FractalList;
    int CurrentIndex = 0;

    ParametersWindow* RUParameters = nullptr;

    // The off-screen picture a drawing paints into, and the colour table of the drawing (empty
    // between drawings).
    ImageBuffer ImageBitmap;
    std::vector<Color> PaletteTable;
    // Working values, view mapping, tick interval and progress total of the last Start.
    EngineState Engine;
    Clock::time_point StartTime;
    Clock::time_point LastTick;

    // Controls, under their designer names.
    QFrame* PanelImage;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QFrame* Shape1; // the zoom rubber band
    QFrame* Panel1; // the status bar
    QLabel* State;
    QLabel* Crono;
    ProgressGauge* gauge1;

    // Menu items.
    QAction* Open1;
    QAction* Save1;
    QAction* SaveImage1;
    QAction* AddList1;
    QAction* SaveList1;
    QAction* Exit1;
    QAction* Start1;
    QAction* Pause1;
    QAction* ZoomIn1;
    QAction* ZoomOut1;
    QAction* ZoomWindow1;
    QAction* AutoHide1;
    QAction* Restoreoldvalues1;
    QAction* DefaultValues1;
    QAction* SelectStartingFractal1;
    QAction* TestSpeed1;
    QAction* Toolbox1;
    QAction* Parameters1;
    QAction* StatusBar1;
    QAction* Summary1;
    QAction* Tutorial1;
    QAction* About1;

    // The record and the list.
    void StoreCurrentFractal();
    void SyncListFromWindow();
    void ShowRecordInWindow();

    // Run state, status bar and picture.
    void SetRunState(std::uint8_t state);
    void ProgressTick(int value);
    // Gives the picture a new size (10..20000 each way), all white, shows it and lays the
    // window out again. False when the memory cannot be had.
    bool SetImageSize(int width, int height);

    // Commands.
    void Start1Click(); // Stop while a drawing runs or is paused
    void Pause1Click();
    void Exit1Click();
    void FinishDrawing();
    void FormResize();
    // Sees every key pressed in this window before its controls do.
    void FormKeyDown(QKeyEvent* event);

    // Reads the first record of a fractal file into CurrentFractal (an old-version file is
    // converted). A file that cannot be read, or holds less than one record, leaves
    // CurrentFractal as it is and gives false.
    bool ReadStartingFractal(const QString& path);

    // True while a scan is under way (also while it waits in a paused progress update).
    bool Drawing() const { return scan_ != nullptr; }

    // The gauge's percentage for a progress value: value / total x 100, rounded half to even;
    // 0 while the total is still 0.
    static int GaugePercent(int value, int total);
    // An elapsed time as a time of day in the user's long time format, without its time zone
    // and day half.
    static QString ElapsedText(std::chrono::milliseconds elapsed);
    // The current date and time in the user's short date and long time formats.
    static QString DateTimeText();
    // A picture of $00BBGGRR pixels as a Qt image.
    static QImage PictureOf(const ImageBuffer& image);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class ScanStep { Unit, AfterCheck, Finish };

    void CreateControls();
    void CreateActions();
    void CreateMenus();

    ParameterTexts ReadParameterTexts() const;
    void WriteBackCorrectedTexts(const ParameterTexts& typed, const ParameterTexts& taken,
                                 bool accepted);
    void ShowPicture();
    void Stop();
    void BeginScan();
    void ScanTimeout();
    void RunUnit();
    void AfterCheck();
    void LeaveScan();
    void AbandonScan();
    bool TickDue() const;

    Prompts& prompts_;
    QWidget* scrollClient_; // what ScrollBox1 scrolls: Image1 and Shape1

    // One pool for the whole run: every drawing computes on all cores.
    WorkerPool pool_;
    std::unique_ptr<Scanner> scan_;
    QTimer scanTimer_;
    ScanStep nextStep_ = ScanStep::Unit;
    ScanReport lastReport_;
    bool waitingWhilePaused_ = false;
    int unitItems_ = 8; // items per unit, adapted so that a unit takes about 20 ms
};
