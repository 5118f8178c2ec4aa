// For the window tests: a window's control found by its object name, as a user's tools would find
// it. One that is missing ends the test run with its name.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

template <class Control> Control* NamedChild(const QObject& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("The window %s has no control or menu item named %s",
               window.metaObject()->className(), name);
    return control;
}
