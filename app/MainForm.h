// The main window: owns the picture, the current record, the list of fractals and the engine
// state, and runs the drawing from the event loop.
#pragma once

#include "app/FractalList.h"
#include "app/FractalRecord.h"
#include "app/Prompts.h"

#include <QMainWindow>

class TRUParameters;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // The Parameters window is created separately (it needs the main window) and attached by
    // assigning RUParameters.
    explicit TMainForm(Prompts& prompts, QWidget* parent = nullptr);

    // The record being drawn or shown, the history and the index of its current entry.
    FractalRecord CurrentFractal;
    ::FractalList FractalList;
    int CurrentIndex = 0;

    TRUParameters* RUParameters = nullptr;
};
