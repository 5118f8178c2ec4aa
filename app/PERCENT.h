// The percentage gauge of the status bar.
#pragma once
#include <QWidget>
class TPERCENT : public QWidget {
    Q_OBJECT
public:
    explicit TPERCENT(QWidget* parent = nullptr);
};
