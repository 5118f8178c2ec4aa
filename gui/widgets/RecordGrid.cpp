// The grid of a record's fields.
#include "gui/widgets/RecordGrid.h"

#include "gui/RecordText.h"

#include <QHeaderView>
#include <QScrollBar>

#include <array>

namespace {

// Row i shows FieldNames[i] beside values[i] in showRecord, so both arrays must list the fields in
// the same order. Both are sized by FieldCount.
constexpr std::array<const char*, RecordGrid::FieldCount> FieldNames{
    "Name",    "Center R.", "Center I.", "Magnific.", "Optimiz.", "Iteract.", "> 16000",
    "Width",   "Height",    "Aspect",    "Priority",  "Julia",    "Colors",   "Bailout",
    "Pert R.", "Pert I.",   "Colors by", "Formula",   "Comments", "Time"};

// The auto parameter makes this a template, so any field type with Get() whose result
// FromRecordText accepts can be shown.
QString Text(const auto& field) {
    return FromRecordText(field.Get());
}

// The grid shows a text on one line, so line breaks of a comment are shown as blanks.
QString OneLine(QString text) {
    // "\r\n" is replaced first so that a CR-LF pair becomes one blank. For "a\r\nb" this gives "a
    // b"; replacing the single characters first would give "a  b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

// FieldCount rows by two columns: column 0 holds the field names and column 1 their values.
RecordGrid::RecordGrid(QWidget* parent) : QTableWidget(FieldCount, 2, parent) {
    setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
    QHeaderView* heading = horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The heading is RowHeight + 2 = 18 pixels high, and its Fixed mode stops the user from
    // resizing the columns.
    heading->setFixedHeight(RowHeight + 2);
    verticalHeader()->hide();
    // Rows are fixed at RowHeight (16) pixels. The minimum is set to the same height so that the
    // header's own minimum does not hold rows above it.
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    // The grid is read-only: no edit trigger applies, and no item carries ItemIsEditable.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // With no wrapping and no eliding, a long text runs on into the 2048-pixel value column and is
    // reached by scrolling sideways pixel by pixel.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setColumnWidth(0, 80);
    setColumnWidth(1, 2048);
    for (int row = 0; row < FieldCount; ++row) {
        auto* name = new QTableWidgetItem(QString::fromLatin1(FieldNames[row]));
        auto* value = new QTableWidgetItem;
        // Both cells can be selected, but neither can be edited.
        for (QTableWidgetItem* item : {name, value})
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The table takes ownership of the items it is given.
        setItem(row, 0, name);
        setItem(row, 1, value);
    }
}

// All twenty texts are built before any cell changes. Julia shows "True" for any nonzero value,
// and Comments is flattened to one line.
void RecordGrid::showRecord(const FractalRecord& record) {
    const std::array<QString, FieldCount> values{Text(record.Name),
                                                 Text(record.CenterR),
                                                 Text(record.CenterI),
                                                 Text(record.Magnific),
                                                 Text(record.Optimiz),
                                                 Text(record.Iteract),
                                                 Text(record.Over16000),
                                                 Text(record.Width),
                                                 Text(record.Height),
                                                 Text(record.Aspect),
                                                 Text(record.Priority),
                                                 record.Julia != 0 ? QStringLiteral("True")
                                                                   : QStringLiteral("False"),
                                                 Text(record.Colors),
                                                 Text(record.BailoutText),
                                                 Text(record.PertR),
                                                 Text(record.PertI),
                                                 Text(record.ColorsBy),
                                                 Text(record.Formula),
                                                 OneLine(Text(record.Comments)),
                                                 Text(record.Time)};
    // item(row, 1) is never null here, because the constructor filled every value cell.
    for (int row = 0; row < FieldCount; ++row)
        item(row, 1)->setText(values[static_cast<std::size_t>(row)]);
}

// The base scrollTo may move the view sideways to reach the cell; restoring the saved value undoes
// that. For example, a grid scrolled 300 pixels right stays at 300 when another row is selected.
void RecordGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int sideways = horizontalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}
