// The two floating windows, Parameters and Toolbox, as the main window handles them together:
// the stay-on-top style, Auto Hide during a drawing, and their places in the settings file.
#pragma once

#include <QObject>

#include <array>
#include <vector>

class FloatingWindow;
class ParametersWindow;
class ToolboxWindow;
struct ProgramSettings;

class FloatingWindowSet : public QObject {
    Q_OBJECT

public:
    explicit FloatingWindowSet(QObject* parent = nullptr);

    void setParametersWindow(ParametersWindow* window);
    void setToolboxWindow(ToolboxWindow* window);

    // Takes the windows out of the stay-on-top style (while a dialog or message is shown) or
    // gives it back.
    void setOnTop(bool onTop);
    bool isOnTop() const;
    // Shows a hidden window, hides a shown one; whether it is shown afterwards.
    bool toggle(FloatingWindow* window);

    // Auto Hide: hides the windows shown when a drawing starts, and shows those again when it
    // ends. A window the user closed stays closed.
    void hideForDrawing();
    void showAutoHidden();

    // Places and shows the windows as the settings file has them, or stores their places.
    void applySettings(const ProgramSettings& settings);
    void storePlaces(ProgramSettings& settings) const;

private:
    std::array<FloatingWindow*, 2> windows() const;
    void forgetAutoHidden(FloatingWindow* window);
    void watchShowing(FloatingWindow* window);

    ParametersWindow* parameters_ = nullptr;
    ToolboxWindow* toolbox_ = nullptr;
    std::vector<FloatingWindow*> autoHidden_;
};
