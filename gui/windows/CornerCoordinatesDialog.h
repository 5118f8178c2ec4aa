// The corner-coordinates dialog: shows the view of the Parameters window's centre,
// magnification and aspect ratio as its bottom-left and top-right corners, as other fractal
// programs give a view, and on OK writes the centre and magnification of the corners typed.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ParametersWindow;
class Prompts;

class CornerCoordinatesDialog : public QDialog {
    Q_OBJECT

public:
    explicit CornerCoordinatesDialog(Prompts& prompts, QWidget* parent = nullptr);

    // Fills the corner edits from the Parameters window's texts (invalid texts read as 0) and
    // keeps the window for OK. False, after a warning, when the magnification is 0.
    bool showCornersOf(ParametersWindow* parameters);

    QFrame* cornersFrame;
    QLabel* bottomLeftRealLabel;
    QLineEdit* bottomLeftRealEdit;
    QLabel* bottomLeftImaginaryLabel;
    QLineEdit* bottomLeftImaginaryEdit;
    QLabel* topRightRealLabel;
    QLineEdit* topRightRealEdit;
    QLabel* topRightImaginaryLabel;
    QLineEdit* topRightImaginaryEdit;
    QFrame* explanationPanel;
    QLabel* explanationLabel;
    QLabel* adviceLabel;
    QPushButton* cancelButton;
    QPushButton* okButton;

public slots:
    // OK: writes the centre and the magnification into the Parameters window and closes; equal
    // imaginary parts are refused with a warning and the dialog stays open.
    void accept() override;

private:
    Prompts& prompts_;
    ParametersWindow* parameters_ = nullptr;
};
