// The records of added lists, stored a step at a time from the event loop, so that the window
// answers between steps however long the list.
#pragma once

#include "core/record/FractalRecord.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class ListAddingSteps : public QObject {
    Q_OBJECT

public:
    // Stores one step's records; done of total records are stored after it.
    using StoreStep = std::function<void(std::span<const FractalRecord> records, std::size_t done,
                                         std::size_t total)>;

    // Short enough steps for the window to answer between them, at a few milliseconds each.
    static constexpr std::size_t RecordsPerStep = 200;

    ListAddingSteps(StoreStep storeStep, QObject* parent);

    // Queues records after those still waiting; when none were, the first step is stored at
    // once and the rest follow from the event loop.
    void add(std::vector<FractalRecord> records);
    bool isUnderWay() const { return next_ < records_.size(); }

private:
    void storeNextStep();

    StoreStep storeStep_;
    std::vector<FractalRecord> records_;
    std::size_t next_ = 0; // the records before it are stored
};
