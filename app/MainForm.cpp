// The main window.
#include "app/MainForm.h"

TMainForm::TMainForm(Prompts& prompts, QWidget* parent) : QMainWindow(parent) {
    (void)prompts;
    // The current record and list entry 0 both begin as the starting record.
    CurrentFractal = StartingRecord("");
    FractalList.Allocate(0);
    FractalList[0] = CurrentFractal;
}
