// The List page's grid: one row per field of a record, its name and its text. The heading row
// stays in place while the rows scroll, and the grid moves sideways only by its scroll bar, so
// the field column stays in sight while the user selects or types.
#pragma once

#include "core/record/FractalRecord.h"

#include <QTableWidget>

class RecordGrid : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int FieldCount = 20;
    static constexpr int RowHeight = 16;

    explicit RecordGrid(QWidget* parent = nullptr);

    // Shows the record's texts in the value column.
    void showRecord(const FractalRecord& record);

    // Brings the row into view without moving sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
};
