// The picture on screen, converted part by part as it is painted.
#include "gui/widgets/PictureView.h"

#include <QPaintEvent>
#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted from the picture: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(const ImageBuffer* picture) {
    picture_ = picture;
    // With no picture the view shrinks to 0×0.
    resize(picture ? picture->Width() : 0, picture ? picture->Height() : 0);
    // The update is needed too: a new picture of the same size as the last causes no resize.
    update();
}

// Converts only the asked-for area, clipped to the picture, row by row from the row-major pixel
// vector. Each line starts at (top+y)·Width+left, e.g. area (10,5,4,2) on a 100-wide picture reads
// from 510 and then 610. It returns a null image when no picture is set.
QImage PictureView::part(const QRect& area) const {
    if (!picture_) return {};
    const QRect inside = area & QRect(0, 0, picture_->Width(), picture_->Height());
    QImage image(inside.size(), QImage::Format_RGB32);
    const std::vector<Color>& pixels = picture_->Pixels();
    for (int y = 0; y < inside.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const Color* source = pixels.data() +
                              static_cast<std::size_t>(inside.top() + y) * picture_->Width() +
                              inside.left();
        for (int x = 0; x < inside.width(); ++x)
            line[x] = qRgb(static_cast<int>(RedOf(source[x])), static_cast<int>(GreenOf(source[x])),
                           static_cast<int>(BlueOf(source[x])));
    }
    return image;
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Each rectangle of the exposed region is converted and drawn on its own, so scrolling
    // converts only the strip newly in sight; a null part draws nothing.
    for (const QRect& area : event->region()) {
        const QImage shown = part(area);
        if (!shown.isNull()) painter.drawImage(area.topLeft(), shown);
    }
}
