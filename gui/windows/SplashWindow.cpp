// The splash window: the shadowed title, the description and the two-second countdown.
#include "gui/windows/SplashWindow.h"

#include "gui/WindowFonts.h"
#include "gui/windows/ProgramDialogFrame.h"

#include <QLabel>

namespace {

QLabel* MakeTitle(QWidget* parent, const char* name, QPoint place, const QColor& colour) {
    auto* label = new QLabel(QStringLiteral("Quintara 1.5"), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place.x(), place.y(), 332, 54);
    label->setFont(Explicit(TimesFont(48, true, true)));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent, ProgramDialogFlags) {
    SetUpProgramDialog(*this, "splashWindow", QSize(381, 104));

    // The blue title lies 2 pixels left of and below the black one, which shows as its shadow.
    titleShadowLabel = MakeTitle(this, "titleShadowLabel", {24, 0}, Qt::black);
    titleLabel = MakeTitle(this, "titleLabel", {22, 2}, Qt::blue);

    descriptionLabel = new QLabel(
        QStringLiteral("Truecolor fractal explorer program by the Quintara team. For better "
                       "results set screen colors to 32000 or more."),
        this);
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    descriptionLabel->setGeometry(0, 56, 381, 38);
    descriptionLabel->setFont(Explicit(TimesFont(16, false, true)));
    descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    descriptionLabel->setWordWrap(true);

    countdownTimer_.setInterval(1000);
    connect(&countdownTimer_, &QTimer::timeout, this, &SplashWindow::countDown);
    // Closed early by the user: nothing is left to count.
    connect(this, &QDialog::finished, &countdownTimer_, &QTimer::stop);
}

void SplashWindow::showEvent(QShowEvent* event) {
    countdown_ = 2;
    countdownTimer_.start();
    QDialog::showEvent(event);
}

void SplashWindow::countDown() {
    if (--countdown_ > 0) return;
    countdownTimer_.stop();
    close();
}
