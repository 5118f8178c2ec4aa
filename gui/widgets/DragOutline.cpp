// The outline window: a mask keeps only its two-pixel border, painted black and white in dashes.
#include "gui/widgets/DragOutline.h"

#include <QPainter>
#include <QRegion>

namespace {
constexpr int LineWidth = 2;
} // namespace

// The tool-tip, frameless, stay-on-top and input-transparent flags, and showing without
// activation, keep the outline from taking focus or clicks while a drag goes on.
DragOutline::DragOutline(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("dragOutline"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DragOutline::showAround(const QRect& screenRect) {
    setGeometry(screenRect);
    if (!isVisible()) show();
}

void DragOutline::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect all = rect();
    // The mask depends on the size, so it is rebuilt on each resize: the whole rectangle minus
    // itself shrunk by LineWidth on every side, e.g. 100×50 keeps a ring around an inner 96×46.
    setMask(QRegion(all).subtracted(
        QRegion(all.adjusted(LineWidth, LineWidth, -LineWidth, -LineWidth))));
}

void DragOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPen dashes(Qt::black, LineWidth, Qt::CustomDashLine);
    // The white fill shows through the gaps of the two-on, two-off black dashes.
    dashes.setDashPattern({2, 2});
    painter.setPen(dashes);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
