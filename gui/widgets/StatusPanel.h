// The main window's status bar: the run state, the time the drawing has taken, the progress
// gauge, and a label while the picture is drawn on the deep path.
#pragma once

#include <QFrame>

#include <chrono>
#include <cstdint>

class QLabel;
class ProgressGauge;

class StatusPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int Height = 23;

    explicit StatusPanel(QWidget* parent);

    void showRunState(std::uint8_t state);
    // A drawing starts: no time taken, nothing done.
    void showStart();
    void showElapsed(std::chrono::milliseconds elapsed);
    void showPercent(int percent);
    void showDeepPath(bool deep);
    // The time taken as shown, which a stored drawing keeps in its time stamp.
    QString elapsedText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutParts();

    QLabel* runStateLabel_;
    QLabel* elapsedTimeLabel_;
    QLabel* deepPathLabel_;
    ProgressGauge* progressGauge_;
};
