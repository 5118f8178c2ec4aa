#include "gui/picture/PicturePanel.h"

#include "core/deep/DeepCentreText.h"
#include "core/deep/DeepView.h"
#include "core/navigation/CoordinateText.h"
#include "core/record/RunState.h"
#include "gui/MagnifierCursors.h"
#include "gui/Prompts.h"
#include "gui/document/FractalDocument.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/ZoomBand.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Mouse positions reach the zoom as the 16-bit pixel coordinates the picture has always had.
std::int16_t PixelCoordinate(double position) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(std::floor(position)));
}

} // namespace

PicturePanel::PicturePanel(FractalDocument& document, Prompts& prompts, QWidget* parent)
    : QFrame(parent), document_(document), prompts_(prompts) {
    setObjectName(QStringLiteral("picturePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);

    pictureScrollArea_ = new QScrollArea(this);
    pictureScrollArea_->setObjectName(QStringLiteral("pictureScrollArea"));
    pictureScrollArea_->setFrameShape(QFrame::NoFrame);
    pictureScrollArea_->setWidgetResizable(false);
    pictureScrollArea_->horizontalScrollBar()->setSingleStep(10);
    pictureScrollArea_->verticalScrollBar()->setSingleStep(10);
    pictureScrollArea_->move(0, 0);

    pictureArea_ = new QWidget;
    pictureScrollArea_->setWidget(pictureArea_);
    pictureView_ = new PictureView(pictureArea_);
    pictureView_->setObjectName(QStringLiteral("pictureView"));
    pictureView_->move(0, 0);
    pictureView_->resize(0, 0);
    // Moves without a button held matter too: over the picture they draw the band of a press
    // still pending, over the band they collapse it.
    pictureView_->setMouseTracking(true);
    pictureView_->installEventFilter(this);
    zoomBand_ = new ZoomBand(pictureArea_);
    zoomBand_->setObjectName(QStringLiteral("zoomBand"));
    zoomBand_->setMouseTracking(true);
    zoomBand_->installEventFilter(this);
    zoomBand_->hide();
}

void PicturePanel::showPicture(const ImageBuffer* picture) {
    pictureView_->setPicture(picture);
}

void PicturePanel::layOut() {
    pictureScrollArea_->move(2, 2);
    pictureScrollArea_->resize(width() - 4, height() - 4);

    // The picture is centred in what the scroll box shows of it when it is smaller, else
    // shown from its top-left corner and scrolled. A scroll bar takes its room from the view.
    const QSize outer = pictureScrollArea_->size();
    const QSize picture = pictureView_->size();
    const int bar = pictureScrollArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool horizontalBar = picture.width() > outer.width();
    bool verticalBar = picture.height() > outer.height();
    for (int pass = 0; pass < 2; ++pass) {
        horizontalBar = picture.width() > outer.width() - (verticalBar ? bar : 0);
        verticalBar = picture.height() > outer.height() - (horizontalBar ? bar : 0);
    }
    const int viewWidth = outer.width() - (verticalBar ? bar : 0);
    const int viewHeight = outer.height() - (horizontalBar ? bar : 0);
    pictureView_->move(picture.width() < viewWidth ? (viewWidth - picture.width()) / 2 : 0,
                       picture.height() < viewHeight ? (viewHeight - picture.height()) / 2 : 0);
    pictureArea_->resize(std::max(viewWidth, picture.width()),
                         std::max(viewHeight, picture.height()));
}

void PicturePanel::armZoom(ZoomMode mode) {
    if (document_.CurrentFractal.RunState == ToByte(RunStateCode::None)) {
        prompts_.warning(QStringLiteral("You must draw a fractal before"));
        return;
    }
    zoomGesture_.Arm(mode);
    showZoomGesture();
}

void PicturePanel::cancelZoomMode() {
    zoomGesture_.CancelImageMode();
    showZoomGesture();
}

void PicturePanel::scrollToPictureCentre() {
    const QSize view = pictureScrollArea_->viewport()->size();
    const QPoint centre = pictureView_->geometry().center();
    pictureScrollArea_->ensureVisible(centre.x(), centre.y(), view.width() / 2, view.height() / 2);
}

bool PicturePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictureView_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pictureMousePressed(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            pictureMouseMoved(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            pictureMouseReleased(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    if (watched == zoomBand_ && event->type() == QEvent::MouseMove) {
        // The pointer over the band itself: the band shrinks to nothing where it stands.
        zoomGesture_.CollapseBand();
        showZoomGesture();
    }
    return QFrame::eventFilter(watched, event);
}

void PicturePanel::pictureMousePressed(const QMouseEvent* event) {
    const std::int16_t x = PixelCoordinate(event->position().x());
    const std::int16_t y = PixelCoordinate(event->position().y());
    if (!zoomGesture_.Press(x, y)) return;
    const ViewMapping& view = document_.viewMapping();
    // Every press already makes the pressed pixel the centre. At depth the texts come from the
    // deep view, with the digits of a click's fourfold zoom; the release writes them again for
    // the view it makes.
    if (view.Deep) {
        if (const auto texts = DeepPixelCentreTexts(*view.Deep, x, y, 4.0L * view.Magnification))
            emit centreChosen(texts->Re, texts->Im);
        return;
    }
    const PlaneCoordinates point = PixelPoint(view, x, y);
    const std::string real = PressCoordinateText(point.Re, CoordinateText, [this] {
        prompts_.warning(QStringLiteral("The incredible Bug strikes again!"));
    });
    emit centreChosen(real, CoordinateText(point.Im));
}

void PicturePanel::pictureMouseMoved(const QMouseEvent* event) {
    if (zoomGesture_.Move(PixelCoordinate(event->position().x()),
                          PixelCoordinate(event->position().y()), pictureView_->width(),
                          pictureView_->height()))
        showZoomGesture();
}

void PicturePanel::pictureMouseReleased(const QMouseEvent* event) {
    const ViewMapping& view = document_.viewMapping();
    const ZoomRelease release = zoomGesture_.Release(PixelCoordinate(event->position().y()), view);
    if (view.Deep && release.Magnification) {
        const auto texts = DeepPixelCentreTexts(*view.Deep, release.CentreX, release.CentreY,
                                                *release.Magnification);
        if (!texts) {
            // The view would be snapped to what the texts can hold: say so and draw nothing.
            showZoomGesture();
            prompts_.warning(QStringLiteral(
                "This zoom needs more digits than a fractal record holds: the centre would not "
                "fit in 32 characters. The magnification stays as it is."));
            return;
        }
        emit magnificationChosen(CoordinateText(*release.Magnification));
        emit centreChosen(texts->Re, texts->Im);
        showZoomGesture();
        if (release.Start) emit drawingRequested(false);
        return;
    }
    if (release.Magnification) emit magnificationChosen(CoordinateText(*release.Magnification));
    if (release.Centre)
        emit centreChosen(CoordinateText(release.Centre->Re), CoordinateText(release.Centre->Im));
    showZoomGesture();
    // Draws the new view, or stops the drawing under way (the new view waits for Start). The
    // zoomed point is the new picture's centre: a large picture scrolled elsewhere is scrolled
    // to it.
    if (release.Start) emit drawingRequested(true);
}

// The pointers and the band as the gesture has them; the band lies over the picture's pixels,
// also when the picture is scrolled or centred.
void PicturePanel::showZoomGesture() {
    pictureView_->setCursor(MagnifierCursor(zoomGesture_.ImageMode()));
    zoomBand_->setCursor(MagnifierCursor(zoomGesture_.BandMode()));
    const BandRect& band = zoomGesture_.Band();
    zoomBand_->setGeometry(pictureView_->x() + band.Left, pictureView_->y() + band.Top, band.Width,
                           band.Height);
    zoomBand_->setVisible(zoomGesture_.BandVisible());
}
