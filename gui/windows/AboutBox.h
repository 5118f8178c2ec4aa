// The about box: the program's picture, name and version, a credit line, a dedication, a
// thanks line and a line of "Pearl" drawn at random each time the box opens.
#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

class AboutBox : public QDialog {
    Q_OBJECT

public:
    // The twelve lines of the poem's first stanza, one of which each opening shows.
    static const std::array<QString, 12> PearlLines;

    explicit AboutBox(QWidget* parent = nullptr);

    QFrame* contentPanel;
    QLabel* programPicture;
    QLabel* productNameLabel;
    QLabel* versionCaptionLabel;
    QLabel* versionLabel;
    QLabel* creditLabel;
    QLabel* dedicationLabel;
    QLabel* thanksLabel;
    QLabel* quoteLabel;
    QLabel* quoteSourceLabel;
    QPushButton* okButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseQuote();
};
