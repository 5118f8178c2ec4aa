/*
 * Turns the window places stored in the settings into geometry on the screens there are now, and
 * reads them back. PlaceWindow passes the stored rectangle, a zero-sized default and every
 * screen's available area to PlaceOnScreens, then keeps the window's own size. PlaceMainWindow
 * sets the window state first, then resizes before placing, so the on-screen check uses the stored
 * size.
 */
#include "gui/WindowPlacement.h"

#include "core/settings/ProgramSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace {

// Available geometry leaves out the areas a desktop reserves for panels such as a taskbar.
std::vector<ScreenRect> ScreenRects() {
    std::vector<ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return screens;
}

} // namespace

void PlaceWindow(QWidget* window, int left, int top, int defaultLeft, int defaultTop) {
    const ScreenRect placed = PlaceOnScreens({left, top, window->width(), window->height()},
                                             {defaultLeft, defaultTop, 0, 0}, ScreenRects());
    window->setGeometry(placed.Left, placed.Top, window->width(), window->height());
}

// Example: 0, a negative size or 20000 gives fallback; 800 stays 800.
int UsableWindowSize(int size, int fallback) {
    return size > 0 && size <= 16384 ? size : fallback;
}

void PlaceMainWindow(QWidget* window, const ProgramSettings& settings) {
    const ProgramSettings defaults;
    if (settings.Maximizes())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    else if (settings.MakesNormal())
        window->setWindowState(window->windowState() &
                               ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (settings.AppliesPlacement()) {
        window->resize(UsableWindowSize(settings.MainWidth, defaults.MainWidth),
                       UsableWindowSize(settings.MainHeight, defaults.MainHeight));
        PlaceWindow(window, settings.MainLeft, settings.MainTop, defaults.MainLeft,
                    defaults.MainTop);
    }
}

void StoreMainWindowPlace(const QWidget* window, ProgramSettings& settings) {
    // Status 3 stands for maximized and 1 for normal; geometry() excludes the frame.
    settings.Status = window->isMaximized() ? 3 : 1;
    settings.MainTop = window->geometry().y();
    settings.MainLeft = window->geometry().x();
    settings.MainWidth = window->width();
    settings.MainHeight = window->height();
}
