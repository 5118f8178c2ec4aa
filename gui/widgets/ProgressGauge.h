// The percentage gauge of the status bar: a sunken white trough with a bar in PercentColor and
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

    int PercentShaded() const { return percentShaded_; }
    // Clamps to 0..100 and repaints at once.
    void SetPercentShaded(int percent);

    // Width >= Height: the bar grows from the left, else from the bottom. Recomputed at every
    // paint.
    bool IsHorizontal() const { return isHorizontal_; }

    QColor PercentColor() const { return percentColor_; }
    void SetPercentColor(const QColor& color);

    // The font of the percentage text (the gauge keeps its own copy).
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);

    bool ShowPercent() const { return showPercent_; }
    void SetShowPercent(bool show);

    // Shown instead of the percentage when ShowPercent is false; at most 255 characters.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

signals:
    void Click();
    void DblClick();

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
