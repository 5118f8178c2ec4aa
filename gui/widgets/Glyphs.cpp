// Each glyph is painted on a transparent pixmap with a few strokes.
#include "gui/widgets/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// The transparent fill comes first, so that pixels no stroke touches stay see-through on any
// button background.
QPixmap Paint(int width, int height, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

// A single pixmap is the icon's only state, so Qt generates the disabled look from it.
QIcon Icon(int width, int height, const std::function<void(QPainter&)>& draw) {
    return QIcon(Paint(width, height, draw));
}

// The closed path is filled black with no pen, so the triangle has no stroke overhang.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, Qt::black);
}

// The lens spans (2,2) to (14,14), centred on (8,8), and the round-capped handle runs out to
// (19,19) inside the 20-pixel icon. The minus bar and the plus's upright both cross at (8,8).
void Magnifier(QPainter& p, int sign) { // sign: +1 plus, -1 minus, 0 none
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    p.setBrush(QColor(0xd8, 0xf0, 0xff));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.setPen(QPen(QColor(0x80, 0x50, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 13), QPointF(19, 19));
    if (sign == 0) return;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    if (sign > 0) p.drawLine(QPointF(8, 5), QPointF(8, 11));
}

// A blue 16-pixel square with a white strip along its top edge and a grey strip along its bottom
// edge.
void Floppy(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(0x30, 0x40, 0x90));
    p.drawRect(2, 2, 16, 16);
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 10, 6);
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    p.drawRect(5, 12, 10, 6);
}

} // namespace

namespace Glyphs {

QIcon close() {
    return Icon(12, 12, [](QPainter& p) {
        p.setPen(Qt::black);
        // With a one-pixel pen, drawRect(0,0,11,11) covers pixels 0 to 11, so the box fills the
        // 12-pixel pixmap exactly.
        p.drawRect(0, 0, 11, 11);
        p.drawLine(3, 3, 8, 8);
        p.drawLine(8, 3, 3, 8);
    });
}

QIcon rollUp() {
    return Icon(12, 12, [](QPainter& p) {
        p.fillRect(1, 1, 10, 2, Qt::black);
        // The bar fills rows 1 and 2 and the apex stops at row 4, which leaves a clear row between
        // them.
        Triangle(p, {1, 10}, {11, 10}, {6, 4});
    });
}

QIcon rollDown() {
    return Icon(12, 12, [](QPainter& p) {
        Triangle(p, {1, 2}, {11, 2}, {6, 8});
        p.fillRect(1, 9, 10, 2, Qt::black);
    });
}

QIcon start() {
    return Icon(18, 18, [](QPainter& p) {
        // Antialiased strokes with round caps and joins keep the two-stroke tick smooth at 18
        // pixels.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(7, 14), QPointF(15, 4)}));
    });
}

QIcon pause() {
    const auto bars = [](const QColor& colour) {
        return Paint(18, 18, [colour](QPainter& p) {
            p.fillRect(4, 3, 4, 12, colour);
            p.fillRect(10, 3, 4, 12, colour);
        });
    };
    // The same bars are painted twice: navy for normal use, and grey registered for the Disabled
    // mode, so a disabled button shows this grey rather than a generated one.
    QIcon icon(bars(QColor(0x00, 0x00, 0x80)));
    icon.addPixmap(bars(QColor(0xa0, 0xa0, 0xa0)), QIcon::Disabled);
    return icon;
}

QIcon saveImage() {
    return Icon(20, 20, [](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(QColor(0x80, 0xc0, 0xff));
        p.drawRect(1, 3, 17, 13);
        // The black triangle stands on the frame's bottom edge, and the yellow disc sits in the
        // upper right.
        Triangle(p, {2, 16}, {9, 7}, {15, 16});
        p.setBrush(QColor(0xff, 0xd0, 0x00));
        p.drawEllipse(12, 5, 4, 4);
    });
}

QIcon open() {
    return Icon(20, 20, [](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(QColor(0xe0, 0xb0, 0x40));
        // The back polygon has a raised tab at the top left. The lighter front face drawn over it
        // slants from x 4 to 19 at the top to x 1 to 17 at the bottom.
        p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(7, 5), QPoint(9, 7), QPoint(17, 7),
                                QPoint(17, 17), QPoint(1, 17)}));
        p.setBrush(QColor(0xff, 0xe0, 0x80));
        p.drawPolygon(QPolygon({QPoint(4, 10), QPoint(19, 10), QPoint(17, 17), QPoint(1, 17)}));
    });
}

QIcon save() {
    return Icon(20, 20, [](QPainter& p) { Floppy(p); });
}

QIcon zoomIn() {
    return Icon(20, 20, [](QPainter& p) { Magnifier(p, 1); });
}

QIcon zoomOut() {
    return Icon(20, 20, [](QPainter& p) { Magnifier(p, -1); });
}

QIcon zoomWindow() {
    return Icon(20, 20, [](QPainter& p) { Magnifier(p, 0); });
}

} // namespace Glyphs
