// The magnifier pointers, made from the shape and mask bitmaps kept in the resources.
#include "gui/MagnifierCursors.h"

#include <QBitmap>
#include <QString>

namespace {

QCursor CursorFromResources(const QString& name) {
    const QString path = QStringLiteral(":/cursors/") + name;
    const QBitmap shape(path + QStringLiteral(".xbm"));
    const QBitmap mask(path + QStringLiteral("-mask.xbm"));
    return QCursor(shape, mask, 3, 3);
}

} // namespace

QCursor MagnifierCursor(ZoomMode mode) {
    // Made once: a cursor from bitmaps is a server resource on some platforms.
    static const QCursor zoomIn = CursorFromResources(QStringLiteral("len-plus"));
    static const QCursor zoomOut = CursorFromResources(QStringLiteral("len-minus"));
    static const QCursor zoomWindow = CursorFromResources(QStringLiteral("len"));
    switch (mode) {
    case ZoomMode::In:
        return zoomIn;
    case ZoomMode::Out:
        return zoomOut;
    case ZoomMode::Window:
        return zoomWindow;
    case ZoomMode::None:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}
