/*
 * Keeps the Parameters and Toolbox windows, either of which may still be unset, and applies each
 * group operation to whichever is set: the stay-on-top style, Auto Hide during a drawing, and the
 * places read from or written to the settings. Auto Hide keeps a list of the windows it hid:
 * hideForDrawing fills it and showAutoHidden empties it and shows them. A window shown by other
 * means in between drops out of the list through watchShowing, so a window the user shows and then
 * closes again during the drawing stays closed when the drawing ends.
 */
#include "gui/windows/FloatingWindowSet.h"

#include "core/settings/ProgramSettings.h"
#include "gui/WindowPlacement.h"
#include "gui/windows/ParametersWindow.h"
#include "gui/windows/ToolboxWindow.h"

#include <utility>

FloatingWindowSet::FloatingWindowSet(QObject* parent) : QObject(parent) {}

void FloatingWindowSet::setParametersWindow(ParametersWindow* window) {
    parameters_ = window;
    watchShowing(window);
}

void FloatingWindowSet::setToolboxWindow(ToolboxWindow* window) {
    toolbox_ = window;
    watchShowing(window);
}

// Shown during a drawing by other means, the window is the user's again.
void FloatingWindowSet::watchShowing(FloatingWindow* window) {
    // The receiver is this set, so the connection goes when the set does; hides need no handler
    // because only hideForDrawing adds to the list.
    connect(window, &FloatingWindow::shownChanged, this, [this, window](bool shown) {
        if (shown) forgetAutoHidden(window);
    });
}

std::array<FloatingWindow*, 2> FloatingWindowSet::windows() const {
    return {parameters_, toolbox_};
}

void FloatingWindowSet::setOnTop(bool onTop) {
    for (FloatingWindow* window : windows())
        if (window) window->setStaysOnTop(onTop);
}

bool FloatingWindowSet::isOnTop() const {
    // Reads the Parameters window's real flag, not the asked value: while a modal box blocks the
    // window the flag is cleared and this answers false; with no Parameters window set it also
    // answers false.
    return parameters_ && parameters_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool FloatingWindowSet::toggle(FloatingWindow* window) {
    if (!window) return false;
    window->setVisible(!window->isVisible());
    return window->isVisible();
}

// Only the windows shown now are hidden and remembered.
void FloatingWindowSet::hideForDrawing() {
    for (FloatingWindow* window : windows()) {
        if (window == nullptr || !window->isVisible()) continue;
        window->hide();
        autoHidden_.push_back(window);
    }
}

// Brought back also when the option was turned off during the drawing: nothing else would.
void FloatingWindowSet::showAutoHidden() {
    // std::exchange empties the member before any show, so forgetAutoHidden, reached through
    // shownChanged during each show, erases from the new empty list and not from the one being
    // walked.
    for (FloatingWindow* window : std::exchange(autoHidden_, {}))
        window->show();
}

void FloatingWindowSet::forgetAutoHidden(FloatingWindow* window) {
    // Removes every copy of the pointer; a window not in the list leaves it unchanged.
    std::erase(autoHidden_, window);
}

void FloatingWindowSet::applySettings(const ProgramSettings& settings) {
    // A default-built settings object supplies the fallback places that PlaceWindow gets beside
    // the stored ones.
    const ProgramSettings defaults;
    if (parameters_) {
        // Placed before setVisible, so a window shown here is mapped at its stored place by its
        // showEvent.
        PlaceWindow(parameters_, settings.ParametersLeft, settings.ParametersTop,
                    defaults.ParametersLeft, defaults.ParametersTop);
        parameters_->setVisible(settings.Parameters);
    }
    if (toolbox_) {
        PlaceWindow(toolbox_, settings.ToolboxLeft, settings.ToolboxTop, defaults.ToolboxLeft,
                    defaults.ToolboxTop);
        toolbox_->setVisible(settings.Toolbox);
    }
}

void FloatingWindowSet::storePlaces(ProgramSettings& settings) const {
    if (parameters_) {
        // place() and not pos(): the kept place, not a window-system report that may be stale.
        settings.ParametersTop = parameters_->place().y();
        settings.ParametersLeft = parameters_->place().x();
    }
    if (toolbox_) {
        settings.ToolboxTop = toolbox_->place().y();
        settings.ToolboxLeft = toolbox_->place().x();
    }
}
