// Records hold single-byte Windows-1252 text.
#include "gui/RecordText.h"

#include "core/record/Windows1252.h"

// size() counts UTF-16 code units, the same unit utf16() points at, so the view covers the whole
// text.
std::string ToRecordText(const QString& text) {
    return EncodeWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

QString FromRecordText(std::string_view text) {
    const std::u16string decoded = DecodeWindows1252(text);
    return QString::fromUtf16(decoded.data(), static_cast<qsizetype>(decoded.size()));
}

// Each LF becomes CR LF before encoding, so "a\nb" is stored as "a\r\nb".
std::string CommentsToRecord(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToRecordText(text);
}

// After decoding, CR LF pairs go back to LF; a lone CR stays as it is.
QString CommentsFromRecord(std::string_view text) {
    QString comments = FromRecordText(text);
    comments.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return comments;
}
