// The fractal the program starts with: the fractal file named on the command line, else the
// one the settings name. A list file on the command line (".mnl", as the desktop hands it over)
// is added to the list as Add List adds it, and the configured fractal is the starting one.
#pragma once

#include <QString>

class FloatingWindowSet;
class FractalDocument;
class ListFileAdding;
class Prompts;

class StartingFractal {
public:
    StartingFractal(FractalDocument& document, ListFileAdding& listAdding,
                    FloatingWindowSet& floatingWindows, Prompts& prompts);

    // Makes the starting fractal current and shows it, ready to be drawn. One that cannot be
    // read leaves the default values; when the user named it (a file manager opening it), that
    // is reported rather than passed off as the file's picture. configured is the settings'
    // path, empty or "None" for none.
    void open(const QString& commandLineFile, const QString& configured);

private:
    // A file named on the command line that gives nothing: missing, or not a Quintara file.
    void reportUnreadable(const QString& path);

    FractalDocument& document_;
    ListFileAdding& listAdding_;
    FloatingWindowSet& floatingWindows_;
    Prompts& prompts_;
};
