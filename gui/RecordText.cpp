// Records hold single-byte text; the windows show it as Latin-1.
#include "RecordText.h"

std::string ToRecordText(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromRecordText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string CommentsToRecord(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToRecordText(text);
}

QString CommentsFromRecord(std::string_view text) {
    QString comments = FromRecordText(text);
    comments.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return comments;
}
