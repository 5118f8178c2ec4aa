// The floating windows' frame: caption strip, roll-up, close, caption colours, dragging.
#include "windows/FloatingWindow.h"

#include "WindowFonts.h"
#include "widgets/DragOutline.h"
#include "widgets/Glyphs.h"

#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QToolButton>

namespace {

QToolButton* AddGlyphButton(QWidget* parent, const char* name, const QIcon& glyph, int x,
                            int width) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true); // flat
    button->setIcon(glyph);
    button->setIconSize(QSize(12, 12));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, 0, width, 14);
    return button;
}

} // namespace

FloatingWindow::FloatingWindow(const QString& caption, int clientWidth, int contentHeight,
                               QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fullHeight_(CaptionHeight + contentHeight), rollUpGlyph_(Glyphs::rollUp()),
      rollDownGlyph_(Glyphs::rollDown()), dragOutline_(new DragOutline) {
    setWindowTitle(caption);
    setFixedSize(clientWidth, fullHeight_);

    captionStrip = new QFrame(this);
    captionStrip->setObjectName(QStringLiteral("captionStrip"));
    captionStrip->setGeometry(0, 0, clientWidth, CaptionHeight);
    captionStrip->setFrameStyle(QFrame::Box | QFrame::Plain);
    captionStrip->setAutoFillBackground(true);
    captionStrip->setFont(ArialFont(12, false));

    captionLabel = new QLabel(caption, captionStrip);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->move(20, -1);
    captionLabel->resize(clientWidth - 40, CaptionHeight);

    closeButton = AddGlyphButton(captionStrip, "closeButton", Glyphs::close(), 1, 16);
    rollButton = AddGlyphButton(captionStrip, "rollButton", rollUpGlyph_,
                                captionStrip->contentsRect().right() + 1 - 14 - 1, 14);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(rollButton, &QToolButton::clicked, this, &FloatingWindow::rollUpOrDown);

    contentFrame = new QFrame(this);
    contentFrame->setObjectName(QStringLiteral("contentFrame"));
    contentFrame->setGeometry(0, CaptionHeight, clientWidth, contentHeight);
    contentFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    contentFrame->setLineWidth(1);

    captionStrip->installEventFilter(this);
    captionLabel->installEventFilter(this);
    showCaptionColours(false);
}

FloatingWindow::~FloatingWindow() {
    delete dragOutline_;
}

void FloatingWindow::rollUpOrDown() {
    if (!isRolledUp()) {
        setFixedHeight(CaptionHeight);
        rollButton->setIcon(rollDownGlyph_);
    } else {
        setFixedHeight(fullHeight_);
        rollButton->setIcon(rollUpGlyph_);
    }
}

void FloatingWindow::setCaptionTextColour(const QColor& colour) {
    QPalette colours = captionLabel->palette();
    colours.setColor(QPalette::WindowText, colour);
    captionLabel->setPalette(colours);
}

// The desktop's highlight colours stand for an active caption, its darker greys for an
// inactive one, so the strips follow the user's colour scheme.
void FloatingWindow::showCaptionColours(bool active) {
    const QPalette system = palette();
    QPalette strip = captionStrip->palette();
    strip.setColor(QPalette::Window, active ? system.color(QPalette::Active, QPalette::Highlight)
                                            : system.color(QPalette::Active, QPalette::Dark));
    captionStrip->setPalette(strip);
    setCaptionTextColour(active ? system.color(QPalette::Active, QPalette::HighlightedText)
                                : system.color(QPalette::Active, QPalette::Light));
}

void FloatingWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) showCaptionColours(isActiveWindow());
    QWidget::changeEvent(event);
}

void FloatingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) emit shownChanged(true);
}

void FloatingWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (dragging_) { // hidden in the middle of a drag (Auto Hide): the drag ends where it is
        dragging_ = false;
        dragOutline_->hide();
    }
    if (!event->spontaneous()) emit shownChanged(false);
}

bool FloatingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != captionStrip && watched != captionLabel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        beginDrag(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        if (!dragging_) return false;
        followDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || mouse->button() != Qt::LeftButton) return false;
        endDrag(mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

void FloatingWindow::beginDrag(const QPoint& pointer) {
    dragStart_ = pointer;
    dragRect_ = frameGeometry();
    dragOutline_->showAround(dragRect_);
    dragging_ = true;
}

// The window stays where it is during the drag; only the outline follows the pointer.
void FloatingWindow::followDrag(const QPoint& pointer) {
    dragRect_ = frameGeometry().translated(pointer - dragStart_);
    dragOutline_->showAround(dragRect_);
}

void FloatingWindow::endDrag(const QPoint& pointer) {
    dragOutline_->hide();
    move(pos() + (pointer - dragStart_));
    dragging_ = false;
}
