// Prompts for tests: records every box and dialog and answers as the test scripted.
#pragma once

#include "gui/Prompts.h"

#include <QStringList>

#include <deque>
#include <functional>

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        Kind kind;
        QString text;
        Buttons buttons;
    };

    Answer show(Kind kind, const QString& text, Buttons buttons) override {
        shown.push_back({kind, text, buttons});
        if (onBox) onBox(shown.back());
        if (answers.empty())
            return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                                : Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFile(const FileDialog& dialog) override { return choose(dialog); }
    std::optional<QString> saveFile(const FileDialog& dialog) override { return choose(dialog); }

    std::deque<Shown> shown;                  // every box, oldest first
    std::deque<Answer> answers;               // answers for the next boxes (default: OK or Yes)
    std::deque<std::optional<QString>> paths; // answers for the next file dialogs
    std::deque<FileDialog> dialogs;           // every file dialog shown
    // Called as each box or file dialog is shown, to look at the program while it waits.
    std::function<void(const Shown&)> onBox;
    std::function<void(const FileDialog&)> onFileDialog;

private:
    std::optional<QString> choose(const FileDialog& dialog) {
        dialogs.push_back(dialog);
        if (onFileDialog) onFileDialog(dialog);
        if (paths.empty() || !paths.front().has_value()) {
            if (!paths.empty()) paths.pop_front();
            return std::nullopt;
        }
        // Taken out as a plain QString: copying the optional itself makes GCC warn about a
        // maybe-uninitialized member inside QString.
        const QString path = *paths.front();
        paths.pop_front();
        return path;
    }
};
