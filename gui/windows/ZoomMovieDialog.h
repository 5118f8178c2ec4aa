// File > Make Zoom Movie: the movie's length, frame rate, size, format and file, made on a
// worker thread while the window stays responsive, with a gauge and a Stop button. The drawn
// keyframes are kept in a folder beside the movie ("NAME.keyframes"), so that making the same
// movie again draws nothing; a stopped movie leaves no file.
#pragma once

#include "core/record/FractalRecord.h"
#include "gui/Prompts.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class ProgressGauge;
struct ZoomMovieJobResult;

class ZoomMovieDialog : public QDialog {
    Q_OBJECT

public:
    ZoomMovieDialog(Prompts& prompts, QWidget* parent = nullptr);
    // Stops a movie being made and waits for its thread.
    ~ZoomMovieDialog() override;

    // The fractal the movie zooms into; its size (made even) becomes the proposed frame size.
    void setFractal(const FractalRecord& fractal);

    bool isMaking() const { return worker_.joinable(); }
    // The folder of keyframes kept for a movie file.
    static QString keyframeFolderFor(const QString& moviePath);

public slots:
    void makeMovie();
    void stopMovie();

signals:
    // The movie is made, stopped or failed; the dialog is ready for another.
    void movieFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Named by their object names too, as the tests find them.
    QDoubleSpinBox* secondsEdit;
    QSpinBox* framesPerSecondEdit;
    QSpinBox* widthEdit;
    QSpinBox* heightEdit;
    QLineEdit* startMagnificationEdit;
    QComboBox* formatBox;
    QLineEdit* fileEdit;
    QPushButton* browseButton;
    ProgressGauge* progressGauge;
    QLabel* statusLabel;
    QPushButton* makeButton;
    QPushButton* stopButton;
    QPushButton* closeButton;

    void chooseFile();
    void followFormat();
    void showProgress();
    void finishMovie(const ZoomMovieJobResult& result, const QString& path);
    void setEditing(bool editing);

    Prompts& prompts_;
    FractalRecord fractal_;
    std::thread worker_;
    std::atomic<bool> stopAsked_{false};
    std::atomic<int> permille_{0};
    QTimer* progressTimer_;
};
