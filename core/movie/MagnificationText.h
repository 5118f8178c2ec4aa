// Magnifications written into a record's Magnific text so that the intake reads them back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The magnification the intake takes from a Magnific text (it draws with a double); nothing
// when the text is not a number the intake accepts.
std::optional<double> MagnificationOfText(std::string_view text);

// The shortest plain decimal text (at most 32 characters, the field's size) that the intake
// reads back as exactly this positive, finite value.
std::string MagnificationText(double value);
