// The picture's sunken panel: the picture in a scroll box, and zooming on it with the mouse. A
// press makes a pixel the centre, a drag draws the band of a zoom window, a release gives the new
// view; the texts go out as signals for the Parameters window.
#pragma once

#include "core/navigation/ZoomGesture.h"

#include <QFrame>

#include <string>

class FractalDocument;
class ImageBuffer;
class Prompts;
class PictureView;
class QMouseEvent;
class QScrollArea;
class ZoomBand;

class PicturePanel : public QFrame {
    Q_OBJECT

public:
    PicturePanel(FractalDocument& document, Prompts& prompts, QWidget* parent);

    // Shows picture, which must outlive its showing; only what is in sight is painted again.
    void showPicture(const ImageBuffer* picture);
    // Lays the scroll box out in the panel: the picture centred when smaller than it.
    void layOut();
    // Arms a zoom mode: the next press and release on the picture zoom.
    void armZoom(ZoomMode mode);
    // Escape: disarms the picture's zoom only; the band, its pointer and a press still held stay
    // as they are, so that the release does nothing.
    void cancelZoomMode();
    // Scrolls a large picture so that its centre is in sight.
    void scrollToPictureCentre();

signals:
    void centreChosen(const std::string& real, const std::string& imaginary);
    void magnificationChosen(const std::string& magnification);
    // The zoom's release asks for a drawing of the new view (or to stop the one under way);
    // afterwards a large picture should be scrolled to the new centre when scrollToCentre.
    void drawingRequested(bool scrollToCentre);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pictureMousePressed(const QMouseEvent* event);
    void pictureMouseMoved(const QMouseEvent* event);
    void pictureMouseReleased(const QMouseEvent* event);
    void showZoomGesture();

    FractalDocument& document_;
    Prompts& prompts_;
    QScrollArea* pictureScrollArea_;
    QWidget* pictureArea_; // what the scroll box scrolls: the picture and the band
    PictureView* pictureView_;
    ZoomBand* zoomBand_;
    ZoomGesture zoomGesture_;
};
