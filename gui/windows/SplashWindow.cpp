// The splash window: the shadowed title, the description and the two-second countdown.
#include "windows/SplashWindow.h"

#include "ProgramIcon.h"
#include "WindowFonts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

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

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("splashWindow"));
    setWindowTitle(QString()); // no caption of its own
    setWindowIcon(ProgramIcon());
    setWindowModality(Qt::ApplicationModal);
    QFont formFont = QApplication::font();
    formFont.setPixelSize(13);
    setFont(formFont);
    setFixedSize(381, 104);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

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
