// Added lists stored step by step from the event loop.
#include "gui/ListAddingSteps.h"

#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

ListAddingSteps::ListAddingSteps(StoreStep storeStep, QObject* parent)
    : QObject(parent), storeStep_(std::move(storeStep)) {}

void ListAddingSteps::add(std::vector<FractalRecord> records) {
    if (records.empty()) return;
    const bool underWay = isUnderWay();
    if (!underWay) {
        records_.clear();
        next_ = 0;
    }
    records_.insert(records_.end(), std::make_move_iterator(records.begin()),
                    std::make_move_iterator(records.end()));
    if (!underWay) storeNextStep();
}

void ListAddingSteps::storeNextStep() {
    const std::size_t end = std::min(records_.size(), next_ + RecordsPerStep);
    // A copy: storing may show a message, whose event loop could let more records be queued.
    const std::vector<FractalRecord> step(records_.begin() + static_cast<std::ptrdiff_t>(next_),
                                          records_.begin() + static_cast<std::ptrdiff_t>(end));
    next_ = end;
    storeStep_(step, next_, records_.size());
    if (isUnderWay()) {
        QTimer::singleShot(0, this, &ListAddingSteps::storeNextStep);
        return;
    }
    records_.clear();
    records_.shrink_to_fit();
    next_ = 0;
}
