// Shows the drawing's off-screen picture at its own size. A paint converts only the part of
// the picture it shows, so that showing progress on the largest picture (20000 x 20000) costs
// no more than its visible part, and no second copy of the picture is kept.
#pragma once

#include "core/engine/ImageBuffer.h"

#include <QImage>
#include <QWidget>

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows picture (which must outlive the view, or be replaced) and takes its size.
    void setPicture(const ImageBuffer* picture);

    // The pixels of a part of the picture as a Qt image.
    QImage part(const QRect& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ImageBuffer* picture_ = nullptr;
};
