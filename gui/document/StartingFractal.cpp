#include "gui/document/StartingFractal.h"

#include "core/settings/ProgramSettings.h"
#include "gui/Prompts.h"
#include "gui/document/FractalDocument.h"
#include "gui/document/ListFileAdding.h"
#include "gui/windows/FloatingWindowSet.h"

#include <QFileInfo>

StartingFractal::StartingFractal(FractalDocument& document, ListFileAdding& listAdding,
                                 FloatingWindowSet& floatingWindows, Prompts& prompts)
    : document_(document), listAdding_(listAdding), floatingWindows_(floatingWindows),
      prompts_(prompts) {}

void StartingFractal::open(const QString& commandLineFile, const QString& configured) {
    const bool listArgument =
        QFileInfo(commandLineFile).suffix().compare(QStringLiteral("mnl"), Qt::CaseInsensitive) ==
        0;
    const QString starting =
        commandLineFile.isEmpty() || listArgument ? configured : commandLineFile;
    if (!starting.isEmpty() && starting != QLatin1String(NoStartingValues) &&
        !document_.readStartingFractal(starting) && starting == commandLineFile)
        reportUnreadable(commandLineFile);
    document_.ShowRecordInWindow();
    document_.showListEntry(document_.selectedEntry()); // entry 0
    if (!listArgument) return;
    // Add List says itself why a file it cannot read adds nothing; a missing file and one too
    // short to hold a record are told as for a fractal file.
    const QFileInfo list(commandLineFile);
    if (!list.exists())
        reportUnreadable(commandLineFile);
    else if (listAdding_.add(commandLineFile) == 0 && list.isFile() && list.isReadable() &&
             list.size() < static_cast<qint64>(FractalRecord::Size))
        reportUnreadable(commandLineFile);
}

void StartingFractal::reportUnreadable(const QString& path) {
    // The floating windows, just shown on top, would hide the box.
    floatingWindows_.setOnTop(false);
    if (!QFileInfo::exists(path))
        prompts_.warning(QStringLiteral("File ") + path + QStringLiteral(" not found"));
    else
        prompts_.warning(QStringLiteral("File ") + path +
                         QStringLiteral(" is not a valid Quintara file"));
    floatingWindows_.setOnTop(true);
}
