// Message boxes and file dialogs for the real program.
#include "gui/QtPrompts.h"

#include "gui/ProgramIdentity.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace {

QMessageBox::Icon IconFor(Prompts::Kind kind) {
    switch (kind) {
    case Prompts::Kind::Warning:
        return QMessageBox::Warning;
    case Prompts::Kind::Error:
        return QMessageBox::Critical;
    case Prompts::Kind::Information:
        return QMessageBox::Information;
    case Prompts::Kind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsFor(Prompts::Buttons buttons) {
    switch (buttons) {
    case Prompts::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompts::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompts::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompts::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Prompts::Answer AnswerFor(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Prompts::Answer::Yes;
    case QMessageBox::No:
        return Prompts::Answer::No;
    case QMessageBox::Cancel:
        return Prompts::Answer::Cancel;
    default:
        return Prompts::Answer::Ok;
    }
}

// Moves a dialog, as it is shown, wholly onto the screen under it: centred over a main window
// that stands partly off the screen, it would be cut off too.
class KeepOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* dialog = static_cast<QWidget*>(watched);
        const QRect frame = dialog->frameGeometry();
        const QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (screen == nullptr) screen = dialog->screen();
        if (screen == nullptr) return false;
        const QRect room = screen->availableGeometry();
        QPoint place = frame.topLeft();
        place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - frame.width())));
        place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - frame.height())));
        if (place != frame.topLeft()) dialog->move(place);
        return false;
    }
};

// The floating windows stay on top of the other windows and would cover a box opened under
// them; in the same style, the box opened last stands above them. It is also kept wholly on the
// screen.
void KeepAboveFloatingWindows(QWidget& dialog) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.installEventFilter(new KeepOnScreen(&dialog));
}

} // namespace

Prompts::Answer QtPrompts::show(Kind kind, const QString& text, Buttons buttons) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(IconFor(kind), ProgramTitle, shown, ButtonsFor(buttons), parent_);
    KeepAboveFloatingWindows(box);
    // Closing the box with Escape or the frame counts as its cancelling button.
    if (buttons == Buttons::YesNo) box.setEscapeButton(QMessageBox::No);
    return AnswerFor(box.exec());
}

QString QtPrompts::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already lists its patterns ("Files (*.mnd)") keeps them; otherwise they
        // are added so that Qt can read them.
        filters << (parts[i].contains(QLatin1Char('('))
                        ? parts[i]
                        : parts[i] + QLatin1String(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QLatin1String(";;"));
}

std::optional<QString> QtPrompts::openFile(const FileDialog& dialog) {
    QFileDialog fileDialog(parent_, dialog.Title, dialog.Directory, qtFilter(dialog.Filter));
    KeepAboveFloatingWindows(fileDialog);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::ExistingFile);
    fileDialog.setDefaultSuffix(dialog.DefaultExtension);
    if (!dialog.FileName.isEmpty()) fileDialog.selectFile(dialog.FileName);
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fileDialog.selectedFiles().front();
}

QString QtPrompts::extensionOfFilter(const QString& nameFilter) {
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QString> QtPrompts::saveFile(const FileDialog& dialog) {
    QFileDialog fileDialog(parent_, dialog.Title, dialog.Directory, qtFilter(dialog.Filter));
    KeepAboveFloatingWindows(fileDialog);
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setDefaultSuffix(dialog.DefaultExtension);
    // A name typed without an extension gets the one of the filter the user chose, so that
    // the filter decides the kind of file; "all files" leaves the dialog's own.
    QObject::connect(&fileDialog, &QFileDialog::filterSelected, &fileDialog,
                     [&fileDialog, &dialog](const QString& nameFilter) {
                         const QString extension = extensionOfFilter(nameFilter);
                         fileDialog.setDefaultSuffix(extension.isEmpty() ? dialog.DefaultExtension
                                                                         : extension);
                     });
    if (!dialog.PromptBeforeReplacing) fileDialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!dialog.FileName.isEmpty()) fileDialog.selectFile(dialog.FileName);
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fileDialog.selectedFiles().front();
}
