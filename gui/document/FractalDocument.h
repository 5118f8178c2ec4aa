// The fractal being explored: the current record, the list of kept records with the index of its
// current entry, the picture and the working values of the last Start. The main window, the file
// commands and the drawing run are each handed it. The Parameters window shows what it signals
// and tells it the name and comments typed; it never reaches into a window.
#pragma once

#include "core/engine/Color.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/ParameterIntake.h"
#include "core/record/FractalList.h"
#include "core/record/FractalRecord.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Prompts;

class FractalDocument : public QObject {
    Q_OBJECT

public:
    // Starts with the starting record, stamped with time, as the current fractal and entry 0.
    FractalDocument(Prompts& prompts, const std::string& time, QObject* parent = nullptr);

    // The record being drawn or shown, the history and the index of its current entry.
    FractalRecord CurrentFractal;
    ::FractalList FractalList;
    int CurrentIndex = 0;
    // The off-screen picture a drawing paints into, and the colour table of the drawing (empty
    // between drawings).
    ImageBuffer ImageBitmap;
    std::vector<Color> PaletteTable;
    // Working values, view mapping, tick interval and progress total of the last Start.
    EngineState engine;

    // The view mapping of the picture shown: set by every Start and by opening a fractal file
    // with its saved picture; the zoom commands read it.
    const ViewMapping& viewMapping() const { return engine.View; }
    // Takes the centre, magnification, aspect ratio and picture size of view and computes its
    // steps from them, as Start does.
    void setViewMapping(ViewMapping view);

    // Stores the current fractal as a new list entry (999 wraps to 1) under a generated name,
    // the name and comments typed going to the entry left. Without the memory for the entry,
    // says so and stores nothing.
    void StoreCurrentFractal();
    // The current entry takes the name and comments typed, and becomes the current fractal.
    void SyncListFromWindow();
    // Shows the current fractal's parameters.
    void ShowRecordInWindow();
    // Makes a list entry (the current one when out of range) the current fractal and shows it
    // on the List page.
    void showListEntry(int entry);
    // The run state of the current fractal and of its entry.
    void SetRunState(std::uint8_t state);
    // Makes a list entry the current fractal under the name typed, and shows it; false when the
    // entry is empty.
    bool takeEntryUnderTypedName(int entry);
    // Shows a name and comments as if typed.
    void showNameAndComments(const std::string& name, const std::string& comments);
    // Stores records as new entries, showing the list's names once at the end. keepCurrent
    // leaves the current fractal as it was: a drawing under way stores it when it ends.
    void storeRecords(std::span<const FractalRecord> records, bool keepCurrent);

    // Reads a fractal file into CurrentFractal (an old-version file is converted). A file that
    // cannot be read or is not a fractal file leaves CurrentFractal as it is and gives false.
    bool readStartingFractal(const QString& path);

    // What the Parameters window holds: the name and comments as typed, and the entry selected
    // on the List page (-1 for none).
    const std::string& typedName() const { return typedName_; }
    const std::string& typedComments() const { return typedComments_; }
    int selectedEntry() const { return selectedEntry_; }

    // From the Parameters window: the name or comments were edited; the selection on the List
    // page changed; the user chose an entry.
    void takeTypedNameAndComments(const std::string& name, const std::string& comments);
    void takeSelectedEntry(int entry) { selectedEntry_ = entry; }
    void chooseListEntry(int entry);

signals:
    // For the Parameters window.
    void recordShown(const FractalRecord& record);
    void nameAndCommentsShown(const std::string& name, const std::string& comments);
    // The names of entries 0..currentIndex, with currentIndex selected.
    void listNamesShown(const ::FractalList& list, int currentIndex);
    void listEntryRenamed(int index, const std::string& name);
    void listEntrySelected(int index);
    void listEntryShown(const FractalRecord& record);
    // For the status bar.
    void runStateChanged(std::uint8_t state);

private:
    void showListNames(int currentIndex);
    // Selects an entry on the List page: the entry selected afterwards, as the page tells (-1
    // when its name is not shown yet).
    int selectListEntry(int index);

    Prompts& prompts_;
    std::string typedName_;
    std::string typedComments_;
    int selectedEntry_ = -1;
    // While a step of a list is stored, the names are shown once at its end.
    bool listNamesDeferred_ = false;
};
