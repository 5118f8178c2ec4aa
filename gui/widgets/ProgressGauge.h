// The percentage gauge of the status bar: a sunken white trough with a bar in percentColor and
// the percentage (or a caption) centred over it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class ProgressGauge : public QWidget {
    Q_OBJECT

public:
    // 90 x 20, 0 %, red bar, the default font, the percentage shown.
    explicit ProgressGauge(QWidget* parent = nullptr);

    int percentShaded() const { return percentShaded_; }
    // Clamps to 0..100 and repaints at once.
    void setPercentShaded(int percent);

    // Width >= Height: the bar grows from the left, else from the bottom. Recomputed at every
    // paint.
    bool isHorizontal() const { return isHorizontal_; }

    QColor percentColor() const { return percentColor_; }
    void setPercentColor(const QColor& color);

    // The font of the percentage text (the gauge keeps its own copy).
    void setTextFont(const QFont& font);

    bool showPercent() const { return showPercent_; }
    void setShowPercent(bool show);

    // Shown instead of the percentage when showPercent is false; at most 255 characters.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int percentShaded_ = 0;
    bool isHorizontal_ = true;
    QColor percentColor_{255, 0, 0};
    QFont font_;
    bool showPercent_ = true;
    QString caption_;
};
