/*
 * Builds the status bar from three sunken labels and a ProgressGauge, each placed at fixed pixel
 * positions inside a 23-pixel frame. The run-state and elapsed-time labels keep their places.
 * layOutParts runs on every resize and whenever the deep-path label is shown or hidden; it pins
 * that label to the right end and stretches the gauge over the width that is left. The show
 * methods write straight into the child widgets, so elapsedText returns whatever showStart or
 * showElapsed last wrote. The constructor ends with showStart, so a new panel reads 0 % and
 * "0.00.00".
 */
#include "gui/widgets/StatusPanel.h"

#include "core/record/RunState.h"
#include "gui/StatusBarTexts.h"
#include "gui/WindowFonts.h"
#include "gui/widgets/ProgressGauge.h"

#include <QApplication>
#include <QLabel>

StatusPanel::StatusPanel(QWidget* parent) : QFrame(parent) {
    // A smaller face than the window's, so that the texts fit.
    setObjectName(QStringLiteral("statusPanel"));
    // Height is 23, and every part sits at y 3 with height 17, which leaves 3 pixels above and
    // below.
    setFixedHeight(Height);
    setFont(Explicit(ArialFont(12, false)));

    runStateLabel_ = new QLabel(this);
    runStateLabel_->setObjectName(QStringLiteral("runStateLabel"));
    // The run state spans x 2 to 95 and the elapsed time 97 to 154, and the gauge starts at 156,
    // so each part is 2 pixels from the next.
    runStateLabel_->setGeometry(2, 3, 93, 17);
    runStateLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    runStateLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    runStateLabel_->setIndent(3);

    elapsedTimeLabel_ = new QLabel(this);
    elapsedTimeLabel_->setObjectName(QStringLiteral("elapsedTimeLabel"));
    elapsedTimeLabel_->setGeometry(97, 3, 57, 17);
    elapsedTimeLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    elapsedTimeLabel_->setAlignment(Qt::AlignCenter);

    deepPathLabel_ = new QLabel(QStringLiteral("Deep zoom"), this);
    deepPathLabel_->setObjectName(QStringLiteral("deepPathLabel"));
    deepPathLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    deepPathLabel_->setAlignment(Qt::AlignCenter);
    deepPathLabel_->setToolTip(
        QStringLiteral("The double pixel grid cannot resolve this view: it is drawn on the deep "
                       "path, with a multiple-precision reference orbit"));
    // Hidden until showDeepPath(true). Its geometry is set only in layOutParts, which runs on the
    // first resize.
    deepPathLabel_->hide();

    progressGauge_ = new ProgressGauge(this);
    progressGauge_->setObjectName(QStringLiteral("progressGauge"));
    // The 161-pixel width only lasts until the first layOutParts, which resizes the gauge to fill
    // the bar.
    progressGauge_->setGeometry(156, 3, 161, 17);
    // The gauge's text font: the bold 13-pixel system font.
    QFont gaugeFont = QApplication::font();
    // Only the size and weight change, so the gauge keeps the application's family and other font
    // settings.
    gaugeFont.setPixelSize(13);
    gaugeFont.setBold(true);
    progressGauge_->setTextFont(Explicit(gaugeFont));
    showStart();
}

void StatusPanel::showRunState(std::uint8_t state) {
    // When RunStateText gives nothing for the state, the label keeps its previous text. The
    // explicit size means the text is converted without relying on a terminating null.
    if (const auto text = RunStateText(state))
        runStateLabel_->setText(
            QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
}

void StatusPanel::showStart() {
    progressGauge_->setPercentShaded(0);
    elapsedTimeLabel_->setText(QStringLiteral("0.00.00"));
}

void StatusPanel::showElapsed(std::chrono::milliseconds elapsed) {
    elapsedTimeLabel_->setText(ElapsedText(elapsed));
}

void StatusPanel::showPercent(int percent) {
    progressGauge_->setPercentShaded(percent);
    progressGauge_->update();
}

void StatusPanel::showDeepPath(bool deep) {
    deepPathLabel_->setVisible(deep);
    // Laying out right after the visibility change lets the gauge give up or take back the label's
    // 72 pixels at once.
    layOutParts();
}

QString StatusPanel::elapsedText() const {
    return elapsedTimeLabel_->text();
}

void StatusPanel::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, so width() already holds the new size when the parts are laid
    // out.
    QFrame::resizeEvent(event);
    layOutParts();
}

// The gauge takes the width the labels leave; the deep path's label, when shown, takes the
// right end of the bar from it.
void StatusPanel::layOutParts() {
    constexpr int DeepLabelWidth = 70;
    // A shown label needs its 70 pixels plus a 2-pixel gap; a hidden one needs no space.
    const int deepLabelSpace = deepPathLabel_->isHidden() ? 0 : DeepLabelWidth + 2;
    // The label is placed even while hidden, so showing it later needs no other step.
    deepPathLabel_->setGeometry(width() - DeepLabelWidth - 2, 3, DeepLabelWidth, 17);
    // With a width of 600 and the label shown, 156 + 100 + 72 = 328 < 600, so the gauge becomes
    // 600 - 156 - 72 = 372 wide and ends at 528, where the label begins. When the panel is too
    // narrow, the gauge stays 100 wide instead of shrinking.
    if (progressGauge_->x() + 100 + deepLabelSpace < width())
        progressGauge_->resize(width() - progressGauge_->x() - deepLabelSpace,
                               progressGauge_->height());
    else
        progressGauge_->resize(100, progressGauge_->height());
}
