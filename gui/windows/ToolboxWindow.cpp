// The Toolbox's buttons: places, glyphs, hints, and the captions a drawing changes.
#include "gui/windows/ToolboxWindow.h"

#include "gui/WindowFonts.h"
#include "gui/widgets/Glyphs.h"

#include <QFrame>
#include <QKeyEvent>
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
    // Enter presses the button that has the focus, as in a dialog. A click leaves the focus
    // where it was, so that Enter goes on pressing Start after another button was clicked;
    // Tab still reaches every button.
    button->setAutoDefault(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

ToolboxWindow::ToolboxWindow(QWidget* parent)
    : FloatingWindow(QStringLiteral("Toolbox"), ClientWidth, ContentHeight, parent) {
    setObjectName(QStringLiteral("toolboxWindow"));
    QWidget* area = contentFrame();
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
    for (const Command command :
         {Command::Start, Command::Pause, Command::SaveImage, Command::Open, Command::Save,
          Command::ZoomIn, Command::ZoomOut, Command::ZoomWindow})
        connect(buttonOf(command), &QPushButton::clicked, this,
                [this, command] { emit commandRequested(command); });
}

QPushButton* ToolboxWindow::buttonOf(Command command) const {
    switch (command) {
    case Command::Start:
        return startButton;
    case Command::Pause:
        return pauseButton;
    case Command::SaveImage:
        return saveImageButton;
    case Command::Open:
        return openButton;
    case Command::Save:
        return saveButton;
    case Command::ZoomIn:
        return zoomInButton;
    case Command::ZoomOut:
        return zoomOutButton;
    case Command::ZoomWindow:
        return zoomWindowButton;
    }
    return startButton;
}

void ToolboxWindow::setCommandEnabled(Command command, bool enabled) {
    buttonOf(command)->setEnabled(enabled);
}

// Enter reaches the window itself when no button has the focus: Start is the default button.
void ToolboxWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (startButton->isEnabled()) startButton->click();
        return;
    }
    FloatingWindow::keyPressEvent(event);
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
