// Fonts shared by the windows.
#include "gui/WindowFonts.h"

#include <QStringList>

QFont ArialFont(int pixelSize, bool bold) {
    QFont font;
    // Qt tries these families in the listed order; the style hint picks a generic face when none
    // is installed.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    // Sizes are in pixels, not points, so they do not follow the screen's DPI setting.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont TimesFont(int pixelSize, bool bold, bool italic) {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont Explicit(QFont font) {
    // Without this, a font set on a child widget takes any unset property from the parent's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
