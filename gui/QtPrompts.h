// The real prompts: Qt message boxes and file dialogs, parented to a window of the program.
#pragma once

#include "gui/Prompts.h"

class QWidget;

class QtPrompts : public Prompts {
public:
    // Boxes and dialogs are centred over parent (the main window once it exists).
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    Answer show(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> openFile(const FileDialog& dialog) override;
    std::optional<QString> saveFile(const FileDialog& dialog) override;

    // "Name (*.ext)|*.ext|Other|*.*" as the program writes filters, in Qt's form
    // "Name (*.ext);;Other (*.*)".
    static QString qtFilter(const QString& filter);
    // The extension of a Qt name filter's first pattern ("PNG (*.png)" gives "png"); empty for
    // "*.*" and a filter without one.
    static QString extensionOfFilter(const QString& nameFilter);

private:
    QWidget* parent_;
};
