// The percentage gauge: properties and the paint of its sunken trough, bar and text.
#include "gui/widgets/ProgressGauge.h"

#include "core/engine/IntegerMath.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int CaptionCapacity = 255;

// A filled rectangle, right and bottom exclusive; nothing when it is empty.
void FillSpan(QPainter& painter, int left, int top, int right, int bottom, const QColor& color) {
    if (right > left && bottom > top)
        painter.fillRect(left, top, right - left, bottom - top, color);
}

} // namespace

ProgressGauge::ProgressGauge(QWidget* parent) : QWidget(parent) {
    resize(90, 20);
}

void ProgressGauge::setPercentShaded(int percent) {
    percentShaded_ = std::clamp(percent, 0, 100);
    update();
}

void ProgressGauge::setPercentColor(const QColor& color) {
    percentColor_ = color;
    update();
}

void ProgressGauge::setTextFont(const QFont& font) {
    font_ = font;
    update();
}

void ProgressGauge::setShowPercent(bool show) {
    showPercent_ = show;
    update();
}

void ProgressGauge::setCaption(const QString& caption) {
    caption_ = caption.left(CaptionCapacity);
    update();
}

// Drawn pixel by pixel as the line and rectangle strokes of the design would draw them: lines
// leave out their end point, rectangles their right and bottom edge.
void ProgressGauge::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    isHorizontal_ = w >= h;

    QPainter painter(this);
    const QColor grey(0x80, 0x80, 0x80);
    // Sunken edge: grey up the left side and along the top, white down the right side and
    // back along the bottom.
    FillSpan(painter, 0, 1, 1, h + 1, grey);
    FillSpan(painter, 0, 0, w - 1, 1, grey);
    FillSpan(painter, w - 1, 0, w, h - 1, Qt::white);
    FillSpan(painter, 1, h - 1, w, h, Qt::white);
    // The white trough with its black border.
    FillSpan(painter, 1, 1, w - 1, h - 1, Qt::black);
    FillSpan(painter, 2, 2, w - 2, h - 2, Qt::white);

    if (isHorizontal_) {
        const int right = Round(static_cast<long double>(w - 4) * percentShaded_ / 100) + 2;
        FillSpan(painter, 2, 2, right, h - 2, percentColor_);
    } else {
        const int top = Round(static_cast<long double>(h - 4) * (100 - percentShaded_) / 100) + 2;
        FillSpan(painter, 2, top, w - 2, h - 2, percentColor_);
    }

    const QString text = showPercent_ ? QString::number(percentShaded_) + "%" : caption_;
    if (text.isEmpty()) return;
    if (showPercent_) painter.setFont(font_);
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = (w - metrics.horizontalAdvance(text)) / 2;
    const int y = (h - metrics.height()) / 2;
    painter.setPen(Qt::black);
    painter.drawText(x, y + metrics.ascent(), text);
}

void ProgressGauge::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void ProgressGauge::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
