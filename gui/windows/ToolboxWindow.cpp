// The Toolbox's buttons: places, glyphs, hints, and the captions a drawing changes.
#include "windows/ToolboxWindow.h"

#include "WindowFonts.h"
#include "widgets/Glyphs.h"

#include <QFrame>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 107;
constexpr int ContentHeight = 150; // 166 with the caption strip

QPushButton* AddButton(QWidget* parent, const char* name, const QIcon& glyph, int x, int y,
                       int width, const char* hint) {
    auto* button = new QPushButton(glyph, QString(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, width, 29);
    button->setIconSize(QSize(20, 20));
    button->setToolTip(QString::fromLatin1(hint));
    button->setFont(ArialFont(13, false));
    return button;
}

} // namespace

ToolboxWindow::ToolboxWindow(QWidget* parent)
    : FloatingWindow(QStringLiteral("Toolbox"), ClientWidth, ContentHeight, parent) {
    setObjectName(QStringLiteral("toolboxWindow"));
    QWidget* area = contentFrame;
    // "choosen" is the program's own spelling of this hint.
    startButton = AddButton(area, "startButton", Glyphs::start(), 4, 4, 97,
                            "Start or stop drawing the fractal choosen.");
    startButton->setText(QStringLiteral("&Start!"));
    startButton->setDefault(true);
    pauseButton =
        AddButton(area, "pauseButton", Glyphs::pause(), 4, 32, 97, "Pause or continue drawing.");
    pauseButton->setText(QStringLiteral("&Pause"));
    pauseButton->setEnabled(false);
    saveImageButton = AddButton(area, "saveImageButton", Glyphs::saveImage(), 4, 60, 49,
                                "Save current image as bmp.");
    openButton =
        AddButton(area, "openButton", Glyphs::open(), 4, 88, 49, "Open a new fractal file.");
    saveButton = AddButton(area, "saveButton", Glyphs::save(), 4, 116, 49,
                           "Save current fractal file (not only the image).");
    zoomInButton =
        AddButton(area, "zoomInButton", Glyphs::zoomIn(), 52, 60, 49, "Zoom in (4 times).");
    zoomOutButton =
        AddButton(area, "zoomOutButton", Glyphs::zoomOut(), 52, 88, 49, "Zoom out (4 times).");
    zoomWindowButton = AddButton(area, "zoomWindowButton", Glyphs::zoomWindow(), 52, 116, 49,
                                 "Zoom in a rectangle.");
}

void ToolboxWindow::showDrawingStarted() {
    startButton->setText(QStringLiteral("&Stop"));
    pauseButton->setEnabled(true);
}

void ToolboxWindow::showDrawingFinished() {
    startButton->setText(QStringLiteral("&Start"));
    pauseButton->setEnabled(false);
    // A drawing that ended while paused leaves no "Continue" behind.
    if (pauseButton->text() == QStringLiteral("Continue"))
        pauseButton->setText(QStringLiteral("Pause"));
}

void ToolboxWindow::showPaused(bool paused) {
    pauseButton->setText(paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
}
