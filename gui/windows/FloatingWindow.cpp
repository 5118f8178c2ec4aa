// The floating windows' frame: caption strip, roll-up, close, caption colours, dragging.
#include "gui/windows/FloatingWindow.h"

#include "gui/WindowFonts.h"
#include "gui/widgets/DragOutline.h"
#include "gui/widgets/Glyphs.h"

#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QToolButton>
#include <QWindow>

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
    // The hints show on hover while the user works in the main window, not only after a click
    // has made this window the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    captionStrip_ = new QFrame(this);
    captionStrip_->setObjectName(QStringLiteral("captionStrip"));
    captionStrip_->setGeometry(0, 0, clientWidth, CaptionHeight);
    captionStrip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    captionStrip_->setAutoFillBackground(true);
    captionStrip_->setFont(ArialFont(12, false));

    captionLabel_ = new QLabel(caption, captionStrip_);
    captionLabel_->setObjectName(QStringLiteral("captionLabel"));
    captionLabel_->move(20, -1);
    captionLabel_->resize(clientWidth - 40, CaptionHeight);

    closeButton_ = AddGlyphButton(captionStrip_, "closeButton", Glyphs::close(), 1, 16);
    rollButton_ = AddGlyphButton(captionStrip_, "rollButton", rollUpGlyph_,
                                 captionStrip_->contentsRect().right() + 1 - 14 - 1, 14);
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::close);
    connect(rollButton_, &QToolButton::clicked, this, &FloatingWindow::rollUpOrDown);

    contentFrame_ = new QFrame(this);
    contentFrame_->setObjectName(QStringLiteral("contentFrame"));
    contentFrame_->setGeometry(0, CaptionHeight, clientWidth, contentHeight);
    contentFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    contentFrame_->setLineWidth(1);

    captionStrip_->installEventFilter(this);
    captionLabel_->installEventFilter(this);
    showCaptionColours(false);
}

FloatingWindow::~FloatingWindow() {
    delete dragOutline_;
}

void FloatingWindow::rollUpOrDown() {
    if (!isRolledUp()) {
        setFixedHeight(CaptionHeight);
        rollButton_->setIcon(rollDownGlyph_);
    } else {
        setFixedHeight(fullHeight_);
        rollButton_->setIcon(rollUpGlyph_);
    }
}

void FloatingWindow::setCaptionTextColour(const QColor& colour) {
    QPalette colours = captionLabel_->palette();
    colours.setColor(QPalette::WindowText, colour);
    captionLabel_->setPalette(colours);
}

// The desktop's highlight colours stand for an active caption, its darker greys for an
// inactive one, so the strips follow the user's colour scheme.
void FloatingWindow::showCaptionColours(bool active) {
    const QPalette system = palette();
    QPalette strip = captionStrip_->palette();
    strip.setColor(QPalette::Window, active ? system.color(QPalette::Active, QPalette::Highlight)
                                            : system.color(QPalette::Active, QPalette::Dark));
    captionStrip_->setPalette(strip);
    setCaptionTextColour(active ? system.color(QPalette::Active, QPalette::HighlightedText)
                                : system.color(QPalette::Active, QPalette::Light));
}

void FloatingWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) showCaptionColours(isActiveWindow());
    QWidget::changeEvent(event);
}

void FloatingWindow::setStaysOnTop(bool onTop) {
    staysOnTop_ = onTop;
    applyStaysOnTop();
}

void FloatingWindow::applyStaysOnTop() {
    const bool onTop = staysOnTop_ && !blockedByModal_;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const bool shown = isVisible();
    const bool placed = placed_;
    const QPoint place = place_;
    // Qt moves the new window to pos(), which may be a stale report of the window system.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (placed) move(place);
    if (shown) show();
}

// While a modal box or dialog is open the window leaves the stay-on-top style: a click on it
// would otherwise let the window manager raise it over the box and cover its text or buttons.
bool FloatingWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        blockedByModal_ = event->type() == QEvent::WindowBlocked;
        // Not while Qt goes through its windows: the change makes a new native window.
        QMetaObject::invokeMethod(
            this, [this] { applyStaysOnTop(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void FloatingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Set at every showing: a change of style makes a new native window.
    if (owner_ && windowHandle()) windowHandle()->setTransientParent(owner_->windowHandle());
    // Sent before the window is mapped: it is mapped at its place, whatever was reported while
    // it was hidden.
    if (placed_ && pos() != place_) move(place_);
    undoNextWindowSystemMove_ = true;
    emit shownChanged(true);
}

void FloatingWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!event->spontaneous()) { // the program moved the window
        place_ = event->pos();
        placed_ = true;
        return;
    }
    if (!placed_ || !isVisible() || event->pos() == place_) return;
    if (undoNextWindowSystemMove_) {
        undoNextWindowSystemMove_ = false;
        // Not from inside the window system's own event.
        QMetaObject::invokeMethod(
            this, [this] { move(place_); }, Qt::QueuedConnection);
        return;
    }
    place_ = event->pos(); // moved by the window manager (e.g. Alt and drag)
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
    if (watched != captionStrip_ && watched != captionLabel_)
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
    dragRect_ = QRect(place(), frameGeometry().size());
    dragOutline_->showAround(dragRect_);
    dragging_ = true;
}

// The window stays where it is during the drag; only the outline follows the pointer.
void FloatingWindow::followDrag(const QPoint& pointer) {
    dragRect_ = QRect(place(), frameGeometry().size()).translated(pointer - dragStart_);
    dragOutline_->showAround(dragRect_);
}

void FloatingWindow::endDrag(const QPoint& pointer) {
    dragOutline_->hide();
    move(place() + (pointer - dragStart_));
    dragging_ = false;
}
