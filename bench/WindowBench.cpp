// The main window drawing offscreen, as the user runs it: how long a whole drawing takes at
// each priority, and how long the event loop is held up at most (what a click on a menu waits)
// while a drawing of the largest picture runs.
#include "core/engine/ChoiceLists.h"
#include "gui/MainWindow.h"
#include "gui/Prompts.h"
#include "gui/widgets/ProgressGauge.h"
#include "gui/widgets/SpinEdit.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/ParametersControls.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// No boxes: every message is answered at once.
class SilentPrompts : public Prompts {
public:
    Answer show(Kind, const QString&, Buttons) override { return Answer::Ok; }
    std::optional<QString> openFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialog&) override { return std::nullopt; }
};

struct Drawing {
    double seconds = 0;        // from Start to the end, or to the time limit
    double longestEventMs = 0; // the longest pass of the event loop
    bool finished = false;
    int percent = 0; // the gauge when the drawing ended or was stopped
};

// Draws the starting fractal at size x size with the priority item, until its end or until
// limitSeconds have passed (then it is stopped).
Drawing Draw(int size, std::string_view priority, double limitSeconds) {
    SilentPrompts prompts;
    MainWindow window(prompts);
    ParametersWindow parameters;
    window.attachParametersWindow(&parameters);
    window.show();
    window.document().ShowRecordInWindow();
    const ParametersControls controls = ControlsOf(parameters);
    controls.widthEdit->setText(QString::number(size));
    controls.heightEdit->setText(QString::number(size));
    controls.priorityBox->setEditText(QString::fromLatin1(priority.data(), priority.size()));

    Drawing result;
    QElapsedTimer clock;
    clock.start();
    window.startOrStop();
    while (window.isDrawing() && clock.elapsed() < limitSeconds * 1000) {
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents();
        result.longestEventMs = std::max(result.longestEventMs, pass.nsecsElapsed() / 1e6);
    }
    result.seconds = clock.elapsed() / 1000.0;
    result.finished = !window.isDrawing();
    result.percent = ControlsOf(window).progressGauge->percentShaded();
    if (!result.finished) window.startOrStop(); // Stop
    return result;
}

// Arguments: picture side, priority item (0 "Very High" .. 4 "Background").
void BM_WindowDrawing(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::string_view priority =
        PriorityChoices[static_cast<std::size_t>(state.range(1))].Text;
    const double limit = size >= 10000 ? 20.0 : 600.0;
    Drawing drawing;
    for (auto _ : state) {
        drawing = Draw(size, priority, limit);
        state.SetIterationTime(drawing.seconds);
    }
    state.counters["longest_event_ms"] = drawing.longestEventMs;
    state.counters["finished"] = drawing.finished ? 1 : 0;
    state.counters["percent"] = drawing.percent;
    state.SetLabel(std::to_string(size) + " x " + std::to_string(size) + ", " +
                   std::string(priority) + (drawing.finished ? "" : ", stopped after the limit"));
}

BENCHMARK(BM_WindowDrawing)
    ->ArgNames({"size", "priority"})
    ->Args({2000, 1})
    ->Args({2000, 4})
    ->Args({20000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless told otherwise: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
