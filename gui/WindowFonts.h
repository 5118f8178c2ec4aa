// The faces the windows are laid out for, with stand-ins of the same widths where the originals
// are not installed.
#pragma once

#include <QFont>

// Arial, or Liberation Sans / Arimo (same widths), or a condensed face.
QFont ArialFont(int pixelSize, bool bold);
// Times New Roman, or Liberation Serif / Tinos (same widths).
QFont TimesFont(int pixelSize, bool bold, bool italic);
// The font with every attribute set by itself, so that nothing of a parent's font reaches the
// control.
QFont Explicit(QFont font);
