// A record field's text as the windows show it, for window tests that compare the two.
#pragma once

#include "gui/RecordText.h"

#include <QString>

// The field's single-byte text decoded as the windows decode it (Windows-1252).
QString Text(const auto& field) {
    return FromRecordText(field.Get());
}
