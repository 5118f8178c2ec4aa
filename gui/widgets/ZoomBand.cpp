// The zoom rubber band's outline.
#include "gui/widgets/ZoomBand.h"

#include <QPainter>
#include <QPen>

ZoomBand::ZoomBand(QWidget* parent) : QWidget(parent) {
    // Painted over the siblings below it, never filled.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void ZoomBand::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    // The pen's colour plays no part: every pixel it covers becomes the inverse of what the
    // widgets below painted there.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black, 0);
    pen.setDashPattern({1.0, 1.0}); // every other pixel, from the first
    pen.setDashOffset(1.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (width() == 1 || height() == 1)
        painter.drawLine(0, 0, width() - 1, height() - 1);
    else
        painter.drawRect(0, 0, width() - 1, height() - 1);
}
