// The view of a saved picture, from its fractal's texts.
#include "core/files/SavedPictureView.h"

#include "core/deep/DeepSwitch.h"
#include "core/deep/DeepView.h"
#include "core/engine/NumberText.h"
#include "core/navigation/CoordinateText.h"

#include <cmath>

namespace {

// TextToNumber's result is narrowed to double here, so the view keeps only double precision; the
// deep path below is given the record's own texts instead.
double NumberOrZero(const std::string& text) {
    return static_cast<double>(TextToNumber(text));
}

std::string CannotShow(const FractalRecord& record, const std::string& why) {
    return CannotShowPictureMessage(record.ImageFile.Get(), why);
}

} // namespace

SavedPictureView SavedPictureViewFor(const FractalRecord& record, int pictureWidth,
                                     int pictureHeight) {
    SavedPictureView result;
    ViewMapping& view = result.View;
    view.CenterRe = NumberOrZero(record.CenterR.Get());
    // The view holds the imaginary centre with the opposite sign to the record's text, so the
    // parsed value is negated.
    view.CenterIm = -NumberOrZero(record.CenterI.Get());
    view.Magnification = NumberOrZero(record.Magnific.Get());
    view.AspectRatio = NumberOrZero(record.Aspect.Get());

    const auto width = ParseInteger(record.Width.Get());
    const auto height = ParseInteger(record.Height.Get());
    if (!width || !height) {
        result.Problem = CannotShow(record, "the fractal's width and height are not whole numbers");
        return result;
    }
    view.ImageWidth = *width;
    view.ImageHeight = *height;
    // A zero width is not tested here; it only fails the comparison with the picture's size below.
    if (view.Magnification == 0.0 || view.ImageHeight == 0) {
        result.Problem = CannotShow(record, "the fractal's magnification or height is zero");
        return result;
    }
    // For example, a picture of 800 x 600 with a record of 1024 x 768 gives "the picture is 800 x
    // 600 pixels, the fractal 1024 x 768".
    if (view.ImageWidth != pictureWidth || view.ImageHeight != pictureHeight) {
        result.Problem = CannotShow(
            record, "the picture is " + std::to_string(pictureWidth) + " x " +
                        std::to_string(pictureHeight) + " pixels, the fractal " +
                        std::to_string(view.ImageWidth) + " x " + std::to_string(view.ImageHeight));
        return result;
    }
    // A huge magnification or an extreme aspect can make the steps infinite or NaN; Deep is then
    // left unset.
    view.ComputeSteps();
    if (!std::isfinite(view.XStep) || !std::isfinite(view.YStep) || !std::isfinite(view.ReLeft) ||
        !std::isfinite(view.ImTopNeg))
        result.Problem = CannotShow(record, "the fractal's view cannot be computed");
    else if (NeedsDeepPath(view))
        // A zoom into the picture then writes its texts from the full ones, as after a drawing.
        view.Deep = DeepView::Make({record.CenterR.Get(), record.CenterI.Get(),
                                    record.Magnific.Get(), record.Aspect.Get()},
                                   WorkingValues{}, view);
    // View keeps whatever was filled in even when Problem is set, so callers must check Usable
    // before using it.
    return result;
}

std::string CannotShowPictureMessage(std::string_view imageFile, std::string_view why) {
    std::string message = "File ";
    message += imageFile;
    message += " cannot be shown: ";
    message += why;
    message += ". The fractal is drawn instead.";
    return message;
}
