// A floating tool window: no system frame, on top of the other windows, with a caption strip of
// its own that carries a close button and a roll-up button, takes the caption colours of an
// active or inactive window, and moves the window when dragged (an outline follows the pointer;
// the window moves on release). The window's contents go into contentFrame(); the caption's parts
// are its own (tests find them by their object names).
//
// The window keeps its own place: where the program or the user's caption drag put it. A window
// manager that is still busy with the last hiding when the window is shown again (Auto Hide
// around a short drawing) may report it at the screen's corner although it stands where it was;
// that report is undone, so that drop-downs open beside their control, the next drag starts at
// the window and the settings keep the real place.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class DragOutline;
class QFrame;
class QLabel;
class QMoveEvent;
class QToolButton;

class FloatingWindow : public QWidget {
    Q_OBJECT

public:
    // clientWidth x (CaptionHeight + contentHeight) pixels, hidden until shown.
    FloatingWindow(const QString& caption, int clientWidth, int contentHeight,
                   QWidget* parent = nullptr);
    ~FloatingWindow() override;

    static constexpr int CaptionHeight = 16;

    // Rolled up, only the caption strip shows. Hiding and showing leave this alone.
    bool isRolledUp() const { return height() != fullHeight_; }
    void rollUpOrDown();
    // The caption text's colour until the window is first activated or deactivated.
    void setCaptionTextColour(const QColor& colour);

    // The top-left corner the program or the user last chose, in screen coordinates (pos()
    // until the window was first placed).
    QPoint place() const { return placed_ ? place_ : pos(); }
    // The window this one serves. The window manager keeps this one above it and stacks the
    // owner's own dialogs, which are opened later, above this one; without an owner the window
    // would belong to the whole program and stand above every one of its dialogs.
    void setOwnerWindow(QWidget* owner) { owner_ = owner; }
    // Puts the window in or takes it out of the stay-on-top style, at its place, shown or hidden
    // as it was (the change makes a new native window). While a modal box or dialog blocks the
    // window, it stays out of the style whatever is asked, so that the box stays above it.
    void setStaysOnTop(bool onTop);

signals:
    // The window was shown or hidden by the program or the user (not by the desktop when the
    // application is minimized).
    void shownChanged(bool shown);

protected:
    // Everything below the caption strip, where a window puts its controls.
    QFrame* contentFrame() const { return contentFrame_; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QFrame* contentFrame_;
    QFrame* captionStrip_;
    QLabel* captionLabel_;
    QToolButton* closeButton_;
    QToolButton* rollButton_;

    void applyStaysOnTop();
    void showCaptionColours(bool active);
    void beginDrag(const QPoint& pointer);
    void followDrag(const QPoint& pointer);
    void endDrag(const QPoint& pointer);

    int fullHeight_;
    QIcon rollUpGlyph_;
    QIcon rollDownGlyph_;
    DragOutline* dragOutline_;
    bool dragging_ = false;
    QPoint dragStart_; // pointer position in screen coordinates when the drag began
    QRect dragRect_;   // where the outline stands, in screen coordinates
    QPointer<QWidget> owner_;
    bool staysOnTop_ = true; // as asked by setStaysOnTop
    bool blockedByModal_ = false;
    QPoint place_;
    bool placed_ = false;
    // Set by each showing: the first move the window system reports against the place is undone,
    // a later one is taken as the window's new place (no tug of war with the window manager).
    bool undoNextWindowSystemMove_ = false;
};
