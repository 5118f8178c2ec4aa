// The dotted outline that follows the pointer while a floating window is dragged by its
// caption strip: a frameless window made only of its border, so that it needs no compositor
// and takes no input.
#pragma once

#include <QWidget>

class DragOutline : public QWidget {
    Q_OBJECT

public:
    explicit DragOutline(QWidget* parent = nullptr);

    // Shows the outline round a rectangle in screen coordinates, or moves it there.
    void showAround(const QRect& screenRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
