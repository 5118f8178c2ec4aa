// The zoom by mouse: the armed mode, the press, the rubber band while dragging and the new view
// a release asks for, in image pixels and plane coordinates. The window turns its mouse events
// into these calls and shows the band and the pointer they describe.
#pragma once

#include "core/engine/ViewMapping.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class ZoomMode { None = 0, In = 1, Out = 2, Window = 3 };

// The band's rectangle in image pixels: (0, 0) is the picture's top-left pixel.
struct BandRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const BandRect&) const = default;
};

// A plane point as the user sees it: the imaginary axis points up.
struct PlaneCoordinates {
    long double Re = 0.0L;
    long double Im = 0.0L;
};

// What a release asks the window to do. Values not set leave their edit as it is.
struct ZoomRelease {
    std::optional<long double> Magnification;
    std::optional<PlaneCoordinates> Centre;
    bool Start = false; // invoke the Start command (which stops a drawing under way)
    // The pixel that is the new view's centre (the press, or the middle of the band); -1 when
    // the release sets no view.
    int CentreX = -1, CentreY = -1;
};

// The plane point of pixel (x, y), formed in extended precision from the mapping's doubles.
PlaneCoordinates PixelPoint(const ViewMapping& view, int x, int y);

// The coordinate text a press writes. Should convert() fail (its text's second character is
// "?"), warn() is called and the value converted once more; that text stands whatever it holds.
std::string PressCoordinateText(long double value,
                                const std::function<std::string(long double)>& convert,
                                const std::function<void()>& warn);

class ZoomGesture {
public:
    // Arms a mode for the picture and the band; arming again replaces it.
    void Arm(ZoomMode mode);
    // Escape: only the picture's mode is cleared; the band's pointer, a pending press and the
    // band stay as they are, so a release still held does nothing.
    void CancelImageMode() { imageMode_ = ZoomMode::None; }

    ZoomMode ImageMode() const { return imageMode_; }
    ZoomMode BandMode() const { return bandMode_; }

    // A button pressed over the picture at (x, y). True when a mode is armed: the press is then
    // remembered and the pressed pixel becomes the centre (see PixelPoint).
    bool Press(std::int16_t x, std::int16_t y);
    bool PressPending() const { return startX_ >= 0; }

    // The pointer moved over the picture: a pending press in mode In or Window redraws the band
    // for a picture of imageWidth x imageHeight pixels. True when the band was redrawn.
    bool Move(std::int16_t x, std::int16_t y, int imageWidth, int imageHeight);

    // The button released at row y: the new view, and the modes and the press reset.
    ZoomRelease Release(std::int16_t y, const ViewMapping& view);

    // The pointer moved over the band itself: it shrinks to nothing where it stands.
    void CollapseBand();

    const BandRect& Band() const { return band_; }
    bool BandVisible() const { return bandVisible_; }

private:
    void EndGesture();

    ZoomMode imageMode_ = ZoomMode::None;
    ZoomMode bandMode_ = ZoomMode::None;
    int startX_ = -1;
    int startY_ = -1;
    BandRect band_;
    bool bandVisible_ = false;
};
