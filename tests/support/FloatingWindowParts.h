// For the window tests: a floating window's caption strip and its parts, found by their object
// names.
#pragma once

#include "gui/windows/FloatingWindow.h"
#include "tests/support/NamedChild.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

struct FloatingWindowParts {
    QFrame* captionStrip;
    QLabel* captionLabel;
    QToolButton* closeButton;
    QToolButton* rollButton;
};

inline FloatingWindowParts PartsOf(const FloatingWindow& window) {
    return {NamedChild<QFrame>(window, "captionStrip"), NamedChild<QLabel>(window, "captionLabel"),
            NamedChild<QToolButton>(window, "closeButton"),
            NamedChild<QToolButton>(window, "rollButton")};
}
