// The zoom rubber band: a dotted one-pixel outline that inverts whatever lies under it, so it
// shows over light and dark parts of a picture alike. Its inside is clear.
#pragma once

#include <QWidget>

class ZoomBand : public QWidget {
    Q_OBJECT

public:
    explicit ZoomBand(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
