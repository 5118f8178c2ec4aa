// Add List's work once its file is chosen: reads a list file and stores each whole record as a
// new entry under a generated name, a step at a time from the event loop, so that the window
// answers however long the list.
#pragma once

#include "gui/ListAddingSteps.h"

#include <QObject>
#include <QString>

class DrawingControl;
class FractalDocument;
class Prompts;

class ListFileAdding : public QObject {
    Q_OBJECT

public:
    ListFileAdding(FractalDocument& document, Prompts& prompts, const DrawingControl& drawing,
                   QObject* parent);

    // Adds the fractals of a list file in file order, each with an empty comment. A file that
    // cannot be read (also a pipe or a device) adds nothing and is reported, as is a read error
    // part-way (the records before it are added) and a file of more records than a list holds
    // (the first ListFileReader::MaxRecords are added). Returns how many records are added.
    int add(const QString& path);
    // True while records of an added list are still being stored.
    bool isUnderWay() const { return steps_.isUnderWay(); }

signals:
    // The percentage of a long list stored so far, while no drawing owns the gauge.
    void progressed(int percent);

private:
    void storeStep(std::span<const FractalRecord> records, std::size_t done, std::size_t total);

    FractalDocument& document_;
    Prompts& prompts_;
    const DrawingControl& drawing_;
    ListAddingSteps steps_;
};
