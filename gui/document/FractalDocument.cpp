// The current record and the list: storing a drawing as a new entry, taking the typed name and
// comments into the current entry, showing an entry.
#include "gui/document/FractalDocument.h"

#include "core/Messages.h"
#include "core/files/RecordFile.h"
#include "core/record/RunState.h"
#include "gui/Prompts.h"
#include "gui/RecordText.h"

#include <filesystem>

FractalDocument::FractalDocument(Prompts& prompts, const std::string& time, QObject* parent)
    : QObject(parent), prompts_(prompts) {
    CurrentFractal = StartingRecord(time);
    FractalList.Allocate(0);
    FractalList[0] = CurrentFractal;
    CurrentFractal.RunState = ToByte(RunStateCode::None);
    FractalList[0].RunState = CurrentFractal.RunState;
}

void FractalDocument::setViewMapping(ViewMapping view) {
    view.ComputeSteps();
    engine.View = view;
}

void FractalDocument::SyncListFromWindow() {
    CurrentFractal = FractalList[CurrentIndex];
    CurrentFractal.Name = typedName_;
    CurrentFractal.Comments = typedComments_;
    if (!listNamesDeferred_) showListNames(CurrentIndex);
    FractalList[CurrentIndex] = CurrentFractal;
}

void FractalDocument::StoreCurrentFractal() {
    const int previousIndex = CurrentIndex;
    FractalList[CurrentIndex].Name = typedName_;
    FractalList[CurrentIndex].Comments = typedComments_;
    CurrentIndex = FractalList::NextIndex(CurrentIndex); // 999 wraps to 1
    const bool julia = CurrentFractal.Julia == 1;
    showNameAndComments(FractalList::GeneratedName(julia, CurrentIndex), "");

    if (!FractalList.Filled(CurrentIndex)) {
        if (!FractalList.Allocate(CurrentIndex)) {
            prompts_.warning(FromRecordText(StoreMemoryMessage));
            // Not stored: the entry that was current stays current, and shows its name and
            // comment again (both were saved into it above).
            CurrentIndex = previousIndex;
            showNameAndComments(FractalList[CurrentIndex].Name.Get(),
                                FractalList[CurrentIndex].Comments.Get());
            return;
        }
        FractalList[CurrentIndex] = CurrentFractal;
        SyncListFromWindow();
    } else {
        FractalList[CurrentIndex] = CurrentFractal;
        SyncListFromWindow();
        emit listEntryRenamed(CurrentIndex, std::string(CurrentFractal.Name.Get()));
    }

    selectListEntry(CurrentIndex);
    FractalList[CurrentIndex] = CurrentFractal;
    SyncListFromWindow();
    showListEntry(selectedEntry_);
}

void FractalDocument::ShowRecordInWindow() {
    typedName_ = CurrentFractal.Name.Get();
    emit recordShown(CurrentFractal);
}

void FractalDocument::showListEntry(int entry) {
    if (entry < 0 || entry > CurrentIndex) entry = selectListEntry(CurrentIndex);
    // Only when the names do not yet reach the current entry is there nothing to show.
    if (entry < 0 || !FractalList.Filled(entry)) return;
    CurrentFractal = FractalList[entry];
    emit listEntryShown(CurrentFractal);
}

void FractalDocument::SetRunState(std::uint8_t state) {
    CurrentFractal.RunState = state;
    if (FractalList.Filled(CurrentIndex)) FractalList[CurrentIndex].RunState = state;
    emit runStateChanged(state);
}

bool FractalDocument::takeEntryUnderTypedName(int entry) {
    if (!FractalList.Filled(entry)) return false;
    CurrentFractal = FractalList[entry];
    CurrentFractal.Name = typedName_;
    ShowRecordInWindow();
    return true;
}

void FractalDocument::showNameAndComments(const std::string& name, const std::string& comments) {
    typedName_ = name;
    typedComments_ = comments;
    emit nameAndCommentsShown(name, comments);
}

void FractalDocument::storeRecords(std::span<const FractalRecord> records, bool keepCurrent) {
    const FractalRecord current = CurrentFractal;
    listNamesDeferred_ = true;
    for (const FractalRecord& record : records) {
        CurrentFractal = record;
        StoreCurrentFractal();
    }
    listNamesDeferred_ = false;
    // The names once for the whole step: every filled entry's, the newest selected.
    const int lastFilled =
        FractalList.Filled(FractalList::SlotCount - 1) ? FractalList::SlotCount - 1 : CurrentIndex;
    showListNames(lastFilled);
    selectListEntry(CurrentIndex);
    showListEntry(CurrentIndex);
    if (keepCurrent) CurrentFractal = current;
}

bool FractalDocument::readStartingFractal(const QString& path) {
    // Only a whole fractal file is taken (an old-version one converted): anything else would
    // fill the parameters with whatever bytes it holds.
    const auto loaded = ReadFractalFile(std::filesystem::path(path.toStdString()));
    if (!loaded) return false;
    CurrentFractal = loaded->Record;
    return true;
}

void FractalDocument::takeTypedNameAndComments(const std::string& name,
                                               const std::string& comments) {
    typedName_ = name;
    typedComments_ = comments;
}

void FractalDocument::chooseListEntry(int entry) {
    selectedEntry_ = entry;
    showListEntry(entry);
}

void FractalDocument::showListNames(int currentIndex) {
    selectedEntry_ = currentIndex;
    emit listNamesShown(FractalList, currentIndex);
}

// The List page tells the entry it selected, which is -1 when it does not name that one yet.
int FractalDocument::selectListEntry(int index) {
    selectedEntry_ = index;
    emit listEntrySelected(index);
    return selectedEntry_;
}
