// The main window's commands as menu items, and the menu bar that holds them. Each item is
// named by its object name; the main window connects them to what they run.
#pragma once

#include <array>
#include <cstddef>

class ParametersWindow;
class QAction;
class QMainWindow;
class ToolboxWindow;

// The commands, one menu item each.
enum class MenuCommand {
    Open,
    Save,
    SaveImage,
    AddList,
    SaveList,
    MakeZoomMovie,
    Exit,
    Start,
    Pause,
    ZoomIn,
    ZoomOut,
    ZoomWindow,
    AutoHide,
    DeepZoom,
    RestoreOldValues,
    DefaultValues,
    SelectStartingValues,
    TestSpeed,
    Toolbox,
    Parameters,
    StatusBar,
    Contents,
    Tutorial,
    About,
};

class MainMenu {
public:
    // Makes the items as children of the window and fills its menu bar.
    explicit MainMenu(QMainWindow& window);

    QAction* action(MenuCommand command) const {
        return actions_[static_cast<std::size_t>(command)];
    }

    // The buttons of the floating windows run the menu items, so that each command has one
    // path, and can be pressed while their items are enabled.
    void runFromButtonsOf(ToolboxWindow* toolbox) const;
    void runFromButtonsOf(ParametersWindow* parameters) const;

private:
    std::array<QAction*, static_cast<std::size_t>(MenuCommand::About) + 1> actions_{};
};
