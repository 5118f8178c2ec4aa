// The small pictures on the floating windows' buttons, drawn in code so that they stay crisp
// and need no image files.
#pragma once

#include <QIcon>

namespace Glyphs {

QIcon close();    // a cross in a box
QIcon rollUp();   // a bar with a triangle pointing up to it
QIcon rollDown(); // a triangle pointing down onto a bar
QIcon start();    // the OK tick
QIcon pause();    // two bars, with a paler picture of its own for the disabled button
QIcon saveImage();
QIcon open();
QIcon save();
QIcon zoomIn();     // magnifier with a plus
QIcon zoomOut();    // magnifier with a minus
QIcon zoomWindow(); // plain magnifier

} // namespace Glyphs
