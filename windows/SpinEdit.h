// A spin edit that may hold any text: the program can write whatever it likes; the user's
// steps (buttons, Up and Down keys) move by 10 within the limits, and leaving the edit brings a
// number outside the limits back to the nearer one.
#pragma once

#include <QWidget>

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

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int direction);
    void ClampToLimits();

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 10;
    int maximum_ = 4000;
    int increment_ = 10;
};
