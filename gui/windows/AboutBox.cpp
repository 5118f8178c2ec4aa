// The about box's layout, its texts and the quotation chosen at each opening.
#include "gui/windows/AboutBox.h"

#include "gui/ProgramIcon.h"
#include "gui/WindowFonts.h"
#include "gui/windows/ProgramDialogFrame.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>

// chooseQuote draws an index bounded by the array's size, so each of the twelve lines can be shown
// and no index falls outside them.
const std::array<QString, 12> AboutBox::PearlLines = {
    QStringLiteral("Perle plesaunte to prynces paye"),
    QStringLiteral("To clanly clos in golde so clere"),
    QStringLiteral("Oute of Oryent I hardyly saye"),
    QStringLiteral("Ne proued I neuer her precios pere"),
    QStringLiteral("So rounde so reken in vche araye"),
    QStringLiteral("So smal so smothe her sydes were"),
    QStringLiteral("Queresoeuer I jugged gemmes gaye"),
    QStringLiteral("I sette hyr sengeley in synglure"),
    QStringLiteral("Allas I leste hyr in on erbere"),
    QStringLiteral("Thurgh gresse to grounde hit fro me yot"),
    QStringLiteral("I dewyne fordolked of luf-daungere"),
    QStringLiteral("Of that pryuy perle wythouten spot"),
};

namespace {

// The label becomes a child of parent, which owns it. Setting WindowText to black keeps the text
// black whatever palette the style supplies.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                  const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(Explicit(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

// SetUpProgramDialog gives the box a fixed 289 x 300 size. All later geometry is in pixels
// relative to it.
AboutBox::AboutBox(QWidget* parent) : QDialog(parent, ProgramDialogFlags) {
    SetUpProgramDialog(*this, "aboutBox", QSize(289, 300));

    contentPanel = new QFrame(this);
    contentPanel->setObjectName(QStringLiteral("contentPanel"));
    // The 4-pixel margin on the left plus 281 pixels of width leaves 4 on the right (4 + 281 = 285
    // of 289). The panel ends at y 265, above the OK button at y 270.
    contentPanel->setGeometry(4, 4, 281, 261);
    contentPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    contentPanel->setLineWidth(2);

    // The icon is square: shown whole, centred, in the picture's place.
    programPicture = new QLabel(contentPanel);
    programPicture->setObjectName(QStringLiteral("programPicture"));
    // The 57 x 57 pixmap is centred in a 65-pixel-wide label, which leaves 4 pixels on each side.
    programPicture->setGeometry(8, 8, 65, 57);
    programPicture->setAlignment(Qt::AlignCenter);
    programPicture->setPixmap(ProgramPicture(QSize(57, 57)));

    const QFont title = ArialFont(16, true);
    // The four title labels share the bold 16-pixel face. "Version" and its number sit side by
    // side on the line at y 32.
    productNameLabel = MakeLabel(contentPanel, "productNameLabel", {88, 8, 109, 19}, title);
    versionCaptionLabel = MakeLabel(contentPanel, "versionCaptionLabel", {88, 32, 59, 19}, title,
                                    QStringLiteral("Version"));
    versionLabel = MakeLabel(contentPanel, "versionLabel", {152, 32, 76, 19}, title);
    creditLabel = MakeLabel(contentPanel, "creditLabel", {88, 56, 185, 19}, title);
    productNameLabel->setText(QStringLiteral("Quintara"));
    versionLabel->setText(QStringLiteral("1.5"));
    creditLabel->setText(QStringLiteral("by the Quintara team"));

    const QFont body = ArialFont(13, false);
    dedicationLabel =
        MakeLabel(contentPanel, "dedicationLabel", {4, 84, 269, 49}, body,
                  QStringLiteral("For everyone who zooms into the edge of the set just to see what "
                                 "comes next."));
    // Top alignment with word wrap lets the dedication flow over as many lines as its 49 pixels
    // hold.
    dedicationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dedicationLabel->setWordWrap(true);
    thanksLabel = MakeLabel(contentPanel, "thanksLabel", {4, 132, 273, 37}, body,
                            QStringLiteral("Thanks to the readers who checked the English of "
                                           "the help and tried out its tutorial."));
    thanksLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    thanksLabel->setWordWrap(true);

    quoteLabel =
        MakeLabel(contentPanel, "quoteLabel", {4, 176, 273, 22}, TimesFont(16, true, true));
    quoteLabel->setAlignment(Qt::AlignCenter);
    quoteSourceLabel =
        MakeLabel(contentPanel, "quoteSourceLabel", {4, 204, 273, 41}, TimesFont(16, false, true));
    quoteSourceLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    quoteSourceLabel->setWordWrap(true);

    okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(207, 270, 77, 27);
    okButton->setFont(Explicit(ArialFont(11, true)));
    // As the default button, OK is pressed by Enter, and its click accepts the dialog.
    okButton->setDefault(true);
    okButton->setFocus();
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The quote is chosen on every show rather than once in the constructor, so reopening the same box
// can show a different line; the same line may also come up again.
void AboutBox::showEvent(QShowEvent* event) {
    chooseQuote();
    QDialog::showEvent(event);
}

void AboutBox::chooseQuote() {
    // The generator is seeded once for the whole run, so that openings in quick succession
    // still draw lines of their own.
    const auto index = QRandomGenerator::global()->bounded(static_cast<int>(PearlLines.size()));
    // bounded(12) gives 0 to 11.
    quoteLabel->setText(PearlLines[static_cast<std::size_t>(index)]);
    // The source line is the same for every quote and is set together with it.
    quoteSourceLabel->setText(
        QStringLiteral("Pearl (XIV century english poem).\nMy favorite one."));
    update();
}
