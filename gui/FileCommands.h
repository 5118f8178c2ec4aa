// The file commands: Open and Save of a fractal file, Save Image, Add List and
// Save List. They keep what the shared open and save dialogs remember between uses.
#pragma once

#include "gui/Prompts.h"

#include <QString>

class DrawingControl;
class FloatingWindowSet;
class FractalDocument;
class ListFileAdding;

class FileCommands {
public:
    FileCommands(FractalDocument& document, DrawingControl& drawing,
                 FloatingWindowSet& floatingWindows, ListFileAdding& listAdding, Prompts& prompts);

    // Reads a fractal file: shows its saved picture when it has one, else draws it.
    void openFractalFile();
    // Writes the current fractal, run state "Saved", after offering to save its picture.
    void saveFractalFile();
    // Writes the shown picture and links it to the current fractal by its bare file name.
    void saveImage();
    // Appends the fractals of a list (or fractal) file to the list under generated names.
    void addList();
    // Writes list entries 1 to the current one.
    void saveList();

private:
    Prompts::FileDialog fileDialog(const QString& title, const QString& extension,
                                   const QString& filter, const QString& proposedName) const;
    std::optional<QString> chooseFileToOpen(const Prompts::FileDialog& dialog);
    std::optional<QString> chooseFileToSave(const Prompts::FileDialog& dialog);
    // Shows the picture linked to the opened fractal; false (after saying why) when the
    // fractal must be drawn instead.
    bool showSavedPicture(const QString& fractalPath);
    void reportWriteFailure(const QString& path, const QString& reason);
    // After a write that succeeded: what could not be made sure of, when anything.
    void reportWriteWarning(const QString& path, const QString& warning);

    FractalDocument& document_;
    DrawingControl& drawing_;
    FloatingWindowSet& floatingWindows_;
    ListFileAdding& listAdding_;
    Prompts& prompts_;
    // The open dialog proposes the name last chosen in it; every dialog starts in the folder
    // of the last file chosen in any of them.
    QString lastOpenedName_;
    QString lastFolder_;
};
