// Between the windows' texts and the records' single-byte texts.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// A window text as a record's single-byte text.
std::string ToRecordText(const QString& text);
// A record's single-byte text as a window text.
QString FromRecordText(std::string_view text);

// The comments memo's line breaks are CR LF in records, as the files have always had them.
std::string CommentsToRecord(QString text);
QString CommentsFromRecord(std::string_view text);
