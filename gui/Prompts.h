// Every message box and file dialog goes through this interface: the real one shows Qt
// dialogs, tests use a scripted one. Texts are the program's own; "\r" is a line break.
#pragma once

#include <QString>

#include <optional>

class Prompts {
public:
    enum class Kind { Warning, Error, Information, Confirmation };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileDialog {
        QString Title;
        QString Filter; // "Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*" as the program writes it
        QString DefaultExtension;
        QString FileName;  // proposed name
        QString Directory; // the folder shown first; empty for the process's own
        bool PromptBeforeReplacing = false;
    };

    virtual ~Prompts() = default;

    // A modal box of the given kind; returns the button that closed it.
    virtual Answer show(Kind kind, const QString& text, Buttons buttons) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> openFile(const FileDialog& dialog) = 0;
    virtual std::optional<QString> saveFile(const FileDialog& dialog) = 0;

    void warning(const QString& text) { show(Kind::Warning, text, Buttons::Ok); }
    void error(const QString& text) { show(Kind::Error, text, Buttons::Ok); }
    void information(const QString& text) { show(Kind::Information, text, Buttons::Ok); }
};
