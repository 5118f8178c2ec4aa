// The splash window that greets the user at start-up and closes itself after about two
// seconds; start-up goes on when it closes (finished()), also when the user closes it early.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

class SplashWindow : public QDialog {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* titleShadowLabel;
    QLabel* titleLabel;
    QLabel* descriptionLabel;

    // Seconds left before the window closes by itself.
    int countdown() const { return countdown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void countDown();

    QTimer countdownTimer_;
    int countdown_ = 2;
};
