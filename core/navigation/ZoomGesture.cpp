// The zoom by mouse: band geometry and the view a release asks for.
#include "core/navigation/ZoomGesture.h"

#include "core/engine/IntegerMath.h"

#include <cstdlib>

namespace {

// The band has the picture's proportions: its width follows from its height.
int BandWidth(int height, int imageWidth, int imageHeight) {
    return Round(height * (static_cast<long double>(imageWidth) / imageHeight));
}

} // namespace

PlaneCoordinates PixelPoint(const ViewMapping& view, int x, int y) {
    return {static_cast<long double>(x) * view.XStep + view.ReLeft,
            -(static_cast<long double>(y) * view.YStep + view.ImTopNeg)};
}

std::string PressCoordinateText(long double value,
                                const std::function<std::string(long double)>& convert,
                                const std::function<void()>& warn) {
    const std::string text = convert(value);
    if (text.size() < 2 || text[1] != '?') return text;
    warn();
    return convert(value);
}

void ZoomGesture::Arm(ZoomMode mode) {
    imageMode_ = mode;
    bandMode_ = mode;
}

bool ZoomGesture::Press(std::int16_t x, std::int16_t y) {
    if (imageMode_ == ZoomMode::None) return false;
    startX_ = x;
    startY_ = y;
    return true;
}

bool ZoomGesture::Move(std::int16_t x, std::int16_t y, int imageWidth, int imageHeight) {
    if (startX_ < 0) return false;
    if (imageMode_ != ZoomMode::In && imageMode_ != ZoomMode::Window) return false;
    if (imageHeight <= 0) return false;

    bandVisible_ = false;
    const int dy = std::abs(y - startY_);
    if (imageMode_ == ZoomMode::In) {
        // Centred on the press point.
        band_.Top = startY_ - dy;
        band_.Height = 2 * dy;
        band_.Width = BandWidth(band_.Height, imageWidth, imageHeight);
        band_.Left = startX_ - Div(band_.Width, 2);
    } else {
        // One corner at the press point; the pointer chooses the side.
        band_.Top = y > startY_ ? startY_ : y;
        band_.Height = dy;
        band_.Width = BandWidth(band_.Height, imageWidth, imageHeight);
        band_.Left = x > startX_ ? startX_ : startX_ - band_.Width;
    }
    bandVisible_ = true;
    return true;
}

ZoomRelease ZoomGesture::Release(std::int16_t y, const ViewMapping& view) {
    ZoomRelease release;
    if (startY_ < 0) return release;
    const long double dy = std::abs(y - startY_);

    switch (imageMode_) {
    case ZoomMode::None:
        return release;
    case ZoomMode::In:
        // A drag makes the band's plane height (2 dy rows) the new view height; a click (or a
        // drag of one row) magnifies four times.
        release.Magnification = dy > 1 ? 1.0L / (dy * view.YStep * 2)
                                       : static_cast<long double>(view.Magnification) * 4;
        release.CentreX = startX_;
        release.CentreY = startY_;
        EndGesture();
        bandVisible_ = false;
        release.Start = true;
        return release;
    case ZoomMode::Out:
        release.Magnification = static_cast<long double>(view.Magnification) / 4;
        release.CentreX = startX_;
        release.CentreY = startY_;
        EndGesture();
        release.Start = true;
        return release;
    case ZoomMode::Window: {
        // The band as last drawn becomes the view.
        const int cx = band_.Left + Div(band_.Width, 2);
        const int cy = band_.Top + Div(band_.Height, 2);
        EndGesture();
        bandVisible_ = false;
        if (dy <= 1) return release; // no band: the press point stays the centre
        release.CentreX = cx;
        release.CentreY = cy;
        release.Magnification = 1.0L / (dy * view.YStep);
        release.Centre = PixelPoint(view, cx, cy);
        release.Start = true;
        return release;
    }
    }
    return release;
}

void ZoomGesture::CollapseBand() {
    band_.Width = 0;
    band_.Height = 0;
}

void ZoomGesture::EndGesture() {
    imageMode_ = ZoomMode::None;
    bandMode_ = ZoomMode::None;
    startX_ = -1;
    startY_ = -1;
}
