// The texts of the status bar and of a record's time stamp, in the user's own formats.
#pragma once

#include <QString>

#include <chrono>

// The gauge's percentage for a progress value: value / total x 100, rounded half to even; 0 while
// the total is still 0.
int GaugePercent(int value, int total);
// An elapsed time as a time of day in the user's long time format, without its time zone and day
// half.
QString ElapsedText(std::chrono::milliseconds elapsed);
// The current date and time in the user's short date and long time formats.
QString DateTimeText();
