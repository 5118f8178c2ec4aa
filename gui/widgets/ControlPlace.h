// The windows are laid out by hand, to the pixel of their design: each control is put at its
// place in its parent.
#pragma once

#include <QRect>

template <class Control> Control* Place(Control* control, const QRect& place) {
    control->setGeometry(place);
    return control;
}
