// The corner-coordinates dialog's layout, and the conversions its opening and OK make.
#include "gui/windows/CornerCoordinatesDialog.h"

#include "core/deep/DeepCorners.h"
#include "core/navigation/CoordinateText.h"
#include "core/navigation/CornerCoordinates.h"
#include "gui/Prompts.h"
#include "gui/RecordText.h"
#include "gui/WindowFonts.h"
#include "gui/widgets/ControlPlace.h"
#include "gui/windows/ParametersWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Which texts count as numbers is TextToNumber's rule; the edit's text first passes through
// ToRecordText.
long double NumberIn(const QLineEdit* edit) {
    return TextToNumber(ToRecordText(edit->text()));
}

// The value is written back in CoordinateText's form, the same form the parameters window receives
// on the long-double route.
void Show(QLineEdit* edit, long double value) {
    edit->setText(FromRecordText(CoordinateText(value)));
}

// The raw text is kept for the deep route, so none of the typed digits are lost to a long double.
std::string TextIn(const QLineEdit* edit) {
    return ToRecordText(edit->text());
}

void ShowText(QLineEdit* edit, const std::string& text) {
    edit->setText(FromRecordText(text));
}

// The coordinate farthest from zero among the four. For corners (-2, -1.5) and (1, 1.5) it is 2.
// It is paired with 1 / magnification when choosing between the long-double and text routes.
long double LargestMagnitude(const ViewCorners& c) {
    return std::max({std::fabs(c.BottomLeftRe), std::fabs(c.BottomLeftIm), std::fabs(c.TopRightRe),
                     std::fabs(c.TopRightIm)});
}

// Shared by the opening and by OK, for when the deep route gives no texts.
const QString CornersTooLong =
    QStringLiteral("This view is too small for the 32 characters of a fractal record's texts.");

// A named control at its place, in black text of the dialog's own face.
template <typename Control>
Control* PlaceNamed(Control* control, const char* name, const QRect& place, const QFont& font) {
    // Place returns the control it was given, so the name can be set in the same statement.
    Place(control, place)->setObjectName(QLatin1String(name));
    control->setFont(Explicit(font));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    control->setPalette(palette);
    return control;
}

} // namespace

// The dialog stays on top and has a title bar and a close button but no minimize or maximize
// buttons. It is modal.
CornerCoordinatesDialog::CornerCoordinatesDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      prompts_(prompts) {
    setObjectName(QStringLiteral("cornerCoordinatesDialog"));
    setWindowTitle(QStringLiteral("Delta Coordinates"));
    setModal(true);
    // The buttons take the form's font: bold 11 pixels.
    QFont formFont = QApplication::font();
    formFont.setPixelSize(11);
    formFont.setBold(true);
    setFont(formFont);
    setFixedSize(422, 194);
    // The dialog is centred on the primary screen's free area; without a primary screen it keeps
    // its default position.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    cornersFrame = new QFrame(this);
    cornersFrame->setObjectName(QStringLiteral("cornersFrame"));
    // The frame holds four label-and-edit pairs, 44 pixels apart (labels at y 12, 56, 100 and
    // 144).
    cornersFrame->setGeometry(4, 4, 229, 185);
    cornersFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);

    const QFont text = ArialFont(13, false);
    bottomLeftRealLabel = PlaceNamed(new QLabel(QStringLiteral("Bottom Left Real"), this),
                                     "bottomLeftRealLabel", {12, 12, 97, 16}, text);
    bottomLeftRealEdit =
        PlaceNamed(new QLineEdit(this), "bottomLeftRealEdit", {12, 28, 213, 21}, text);
    bottomLeftImaginaryLabel = PlaceNamed(new QLabel(QStringLiteral("Bottom Left Imaginary"), this),
                                          "bottomLeftImaginaryLabel", {12, 56, 127, 16}, text);
    bottomLeftImaginaryEdit =
        PlaceNamed(new QLineEdit(this), "bottomLeftImaginaryEdit", {12, 72, 213, 21}, text);
    topRightRealLabel = PlaceNamed(new QLabel(QStringLiteral("Top Right Real"), this),
                                   "topRightRealLabel", {12, 100, 85, 16}, text);
    topRightRealEdit =
        PlaceNamed(new QLineEdit(this), "topRightRealEdit", {12, 116, 213, 21}, text);
    topRightImaginaryLabel = PlaceNamed(new QLabel(QStringLiteral("Top Right Imaginary"), this),
                                        "topRightImaginaryLabel", {12, 144, 115, 16}, text);
    topRightImaginaryEdit =
        PlaceNamed(new QLineEdit(this), "topRightImaginaryEdit", {12, 160, 213, 21}, text);
    // Labels wider than their design width (other faces) still show whole.
    for (QLabel* label :
         {bottomLeftRealLabel, bottomLeftImaginaryLabel, topRightRealLabel, topRightImaginaryLabel})
        label->adjustSize();

    explanationPanel = new QFrame(this);
    explanationPanel->setObjectName(QStringLiteral("explanationPanel"));
    // The explanation panel sits to the right of the corners frame, above the two buttons.
    explanationPanel->setGeometry(240, 4, 177, 153);
    explanationPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    explanationLabel = PlaceNamed(
        new QLabel(QStringLiteral("Some other fractal programs (es. fractint) use a system of "
                                  "coordinates indicating two extreme points of fractal. This "
                                  "dialog allows you to translate them."),
                   explanationPanel),
        "explanationLabel", {4, 0, 165, 97}, text);
    adviceLabel = PlaceNamed(new QLabel(QStringLiteral("Better results will be reached using same "
                                                       "width and height of other program."),
                                        explanationPanel),
                             "adviceLabel", {4, 96, 169, 53}, text);
    for (QLabel* label : {explanationLabel, adviceLabel}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    cancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                   QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(240, 164, 85, 25);
    // With auto-default off, Enter never presses Cancel; OK is the default button.
    cancelButton->setAutoDefault(false);
    okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(332, 164, 85, 25);
    okButton->setDefault(true);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // OK goes to this class's accept, which can warn and keep the dialog open instead of closing
    // it.
    connect(okButton, &QPushButton::clicked, this, &CornerCoordinatesDialog::accept);
}

// Computes the corners from the window's centre, magnification and aspect ratio. It warns and
// returns false when CornersOfView gives nothing, which the warning puts down to a magnification
// of 0. parameters_ is stored once corners exist, before the deep-route check, so it is set even
// when that check fails.
bool CornerCoordinatesDialog::showCornersOf(ParametersWindow* parameters) {
    const ParametersWindow::ViewTexts view = parameters->viewTexts();
    const long double centreRe = TextToNumber(view.CentreRe);
    const long double centreIm = TextToNumber(view.CentreIm);
    const long double magnification = TextToNumber(view.Magnification);
    const long double aspectRatio = TextToNumber(view.AspectRatio);
    const auto corners = CornersOfView(centreRe, centreIm, magnification, aspectRatio);
    if (!corners) {
        prompts_.warning(QStringLiteral("The magnification is 0: the view has no corners."));
        return false;
    }
    parameters_ = parameters;
    // When FifteenDigitsPlace rejects the view's scale (1 / magnification) against its largest
    // coordinate, the long-double corners are not shown. They are computed again from the original
    // texts.
    if (!FifteenDigitsPlace(1.0L / magnification, LargestMagnitude(*corners))) {
        // Too small for 15 digits: the corners come from the full texts.
        const auto texts =
            DeepCornerTexts({view.CentreRe, view.CentreIm, view.Magnification, view.AspectRatio});
        // When DeepCornerTexts gives nothing, the warning about the 32-character texts is shown
        // and the edits keep their previous contents.
        if (!texts) {
            prompts_.warning(CornersTooLong);
            return false;
        }
        ShowText(bottomLeftRealEdit, texts->BottomLeftRe);
        ShowText(bottomLeftImaginaryEdit, texts->BottomLeftIm);
        ShowText(topRightRealEdit, texts->TopRightRe);
        ShowText(topRightImaginaryEdit, texts->TopRightIm);
        // The focus goes to OK, so Enter accepts the corners as shown.
        okButton->setFocus();
        return true;
    }
    // On the long-double route, the corners computed above are written out with CoordinateText.
    Show(bottomLeftRealEdit, corners->BottomLeftRe);
    Show(bottomLeftImaginaryEdit, corners->BottomLeftIm);
    Show(topRightRealEdit, corners->TopRightRe);
    Show(topRightImaginaryEdit, corners->TopRightIm);
    okButton->setFocus();
    return true;
}

// Reads the four edits as numbers and derives the view. When ViewOfCorners gives nothing, the
// warning puts it down to equal bottom and top imaginary parts, and the dialog stays open.
void CornerCoordinatesDialog::accept() {
    const ViewCorners corners{NumberIn(bottomLeftRealEdit), NumberIn(bottomLeftImaginaryEdit),
                              NumberIn(topRightRealEdit), NumberIn(topRightImaginaryEdit)};
    const auto view = ViewOfCorners(corners);
    if (!view) {
        prompts_.warning(QStringLiteral("The bottom and top imaginary parts are equal: the "
                                        "corners give no magnification."));
        return;
    }
    // The same test as at opening decides the route, this time applied to the corners as typed.
    if (!FifteenDigitsPlace(1.0L / view->Magnification, LargestMagnitude(corners))) {
        const auto texts =
            DeepViewOfCornerTexts({TextIn(bottomLeftRealEdit), TextIn(bottomLeftImaginaryEdit),
                                   TextIn(topRightRealEdit), TextIn(topRightImaginaryEdit)});
        if (!texts) {
            prompts_.warning(CornersTooLong);
            return;
        }
        // parameters_ is null until showCornersOf has got past the corner computation. When it is
        // null, the dialog closes without writing anything back.
        if (parameters_) {
            parameters_->showCentre(texts->CentreRe, texts->CentreIm);
            parameters_->showMagnification(texts->Magnification);
        }
        // The dialog closes only after the view has been written back. The earlier returns leave
        // it open so the user can correct the corners.
        QDialog::accept();
        return;
    }
    if (parameters_) {
        // Only the centre and the magnification are written back; the window's aspect ratio is
        // left as it was.
        parameters_->showCentre(CoordinateText(view->CentreRe), CoordinateText(view->CentreIm));
        parameters_->showMagnification(CoordinateText(view->Magnification));
    }
    QDialog::accept();
}
