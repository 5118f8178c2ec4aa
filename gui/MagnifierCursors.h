// The pointers of the zoom modes: magnifying glasses drawn for this program (32 x 32,
// monochrome, hot spot at the cross-hair's centre (3, 3)).
#pragma once

#include "core/navigation/ZoomGesture.h"

#include <QCursor>

// The lens with a plus (zoom in), a minus (zoom out) or nothing (zoom window); the arrow for
// no mode.
QCursor MagnifierCursor(ZoomMode mode);
