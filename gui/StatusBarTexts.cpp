#include "gui/StatusBarTexts.h"

#include "core/engine/IntegerMath.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace {

// The user's long time format without the parts an elapsed time or a stamp should not show:
// the time zone always, the day half (AM/PM) when asked. Quoted literals are kept.
QString LongTimeFormat(bool keepDayHalf) {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        const bool zone = c == QLatin1Char('t');
        const bool dayHalf = c == QLatin1Char('a') || c == QLatin1Char('A') ||
                             c == QLatin1Char('p') || c == QLatin1Char('P');
        if (!quoted && (zone || (dayHalf && !keepDayHalf))) continue;
        result += c;
    }
    return result.simplified();
}

} // namespace

int GaugePercent(int value, int total) {
    if (total == 0) return 0;
    return Round(static_cast<long double>(value) / total * 100);
}

QString ElapsedText(std::chrono::milliseconds elapsed) {
    constexpr long long day = 24LL * 60 * 60 * 1000;
    const long long ms = ((elapsed.count() % day) + day) % day;
    return QLocale().toString(QTime(0, 0).addMSecs(static_cast<int>(ms)), LongTimeFormat(false));
}

QString DateTimeText() {
    const QLocale locale;
    return locale.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(QTime::currentTime(), LongTimeFormat(true));
}
