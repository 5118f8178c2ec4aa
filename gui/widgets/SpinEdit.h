// A spin edit that may hold any text: the program can write whatever it likes; the user's
// steps (buttons, Up and Down keys) move by 10 within the limits, and leaving the edit brings a
// number outside the limits back to the nearer one.
#pragma once

#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

class SpinEdit : public QWidget {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text); // any text, not brought into range
    void setLimits(int minimum, int maximum);
    void setIncrement(int increment);
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    // Every change of the text, by the user or by the program.
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int direction);
    void clampToLimits();
    // The text's number; a digit string too long for 32 bits gives a value beyond the limit on
    // its sign's side. Nothing when the text is not a number.
    std::optional<long long> numberInText() const;

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 10;
    int maximum_ = 4000;
    int increment_ = 10;
};
