// Placing windows by what the settings file stores, on the screens there are now.
#pragma once

class QWidget;
struct ProgramSettings;

// Moves a window to a stored place, or to its default place when the stored one would leave
// it where it cannot be seen or grabbed.
void PlaceWindow(QWidget* window, int left, int top, int defaultLeft, int defaultTop);
// A stored size that is not a window's size (hand-edited, damaged) gives the default.
int UsableWindowSize(int size, int fallback);

// The main window's state (maximized or normal), size and place as stored.
void PlaceMainWindow(QWidget* window, const ProgramSettings& settings);
// Stores them. Places are those of the client area, which a restart restores exactly whatever
// frame the desktop draws round it.
void StoreMainWindowPlace(const QWidget* window, ProgramSettings& settings);
