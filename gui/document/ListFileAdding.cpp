#include "gui/document/ListFileAdding.h"

#include "core/Messages.h"
#include "core/files/ListFileReader.h"
#include "gui/DrawingControl.h"
#include "gui/Prompts.h"
#include "gui/RecordText.h"
#include "gui/StatusBarTexts.h"
#include "gui/document/FractalDocument.h"

#include <filesystem>
#include <new>
#include <vector>

ListFileAdding::ListFileAdding(FractalDocument& document, Prompts& prompts,
                               const DrawingControl& drawing, QObject* parent)
    : QObject(parent), document_(document), prompts_(prompts), drawing_(drawing),
      steps_([this](std::span<const FractalRecord> records, std::size_t done,
                    std::size_t total) { storeStep(records, done, total); },
             nullptr) {}

int ListFileAdding::add(const QString& path) {
    // A list holds at most MaxRecords records (its count is a 16-bit number); reading no
    // further also keeps a huge file chosen by mistake out of memory.
    ListFileReader list(std::filesystem::path(path.toStdString()),
                        ListFileReader::OtherFiles::Refuse);
    if (!list.IsOpen()) {
        prompts_.warning(QStringLiteral("File %1 cannot be read: %2")
                             .arg(path, QString::fromStdString(list.Problem())));
        return 0;
    }
    std::vector<FractalRecord> records;
    try {
        while (records.size() < ListFileReader::MaxRecords)
            if (auto record = list.Next())
                records.push_back(std::move(*record));
            else
                break;
    } catch (const std::bad_alloc&) {
        prompts_.warning(FromRecordText(StoreMemoryMessage));
        return 0;
    }
    if (!list.Problem().empty())
        prompts_.warning(QStringLiteral("File %1: record %2 cannot be read: %3.\r"
                                        "Only the records before it are added.")
                             .arg(path)
                             .arg(records.size() + 1)
                             .arg(QString::fromStdString(list.Problem())));
    else if (list.RecordsInFile() > records.size())
        prompts_.warning(QStringLiteral("File %1 holds %2 records; a list holds at most %3.\r"
                                        "The first %3 are added, the rest is left out.")
                             .arg(path)
                             .arg(list.RecordsInFile())
                             .arg(records.size()));
    const int added = static_cast<int>(records.size());
    // A list added while another is still being stored goes in after it.
    steps_.add(std::move(records));
    return added;
}

void ListFileAdding::storeStep(std::span<const FractalRecord> records, std::size_t done,
                               std::size_t total) {
    // A drawing under way stores the current fractal when it ends: it must find its own record
    // there, not the last one added. The gauge is then the drawing's.
    const bool drawing = drawing_.isDrawing();
    document_.storeRecords(records, drawing);
    // A list added in one step needs no progress.
    if (!drawing && total > records.size())
        emit progressed(GaugePercent(static_cast<int>(done), static_cast<int>(total)));
}
