// The corner-coordinates dialog: corners from the Parameters window's texts, centre and
// magnification back on OK, Cancel, the text-to-number rule, and the cases that would divide
// by zero.
#include "gui/windows/CornerCoordinatesDialog.h"
#include "gui/MainWindow.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/ParametersControls.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Texts as the dialog writes them: a sign or a blank, one digit, 14 decimals and a signed
// four-digit exponent. These four are the corners of the starting view: centre -0.75, 0 at
// magnification 0.4 and aspect 1 gives a half extent of 1 / 0.4 / 2 = 1.25 each way.
const QString Minus2 = QStringLiteral("-2.00000000000000E+0000");
const QString Minus1_25 = QStringLiteral("-1.25000000000000E+0000");
const QString Half = QStringLiteral(" 5.00000000000000E-0001");
const QString Plus1_25 = QStringLiteral(" 1.25000000000000E+0000");

} // namespace

// QtTest runs each private slot below as one test, calling init before it and cleanup after it, so
// every test starts from new windows and an empty prompt record.
class CornerCoordinatesDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<ParametersWindow> parameters;
    // Empty until init fills it from the Parameters window made there; its edits belong to that
    // window and die with it.
    ParametersControls controls{}; // the Parameters window's, found by name
    std::unique_ptr<CornerCoordinatesDialog> dialog;

    // Writes the four view texts as typed, with no formatting, so the tests can feed blanks,
    // letters and trailing spaces.
    void SetView(const QString& re, const QString& im, const QString& magnification,
                 const QString& aspect) {
        controls.centreRealEdit->setText(re);
        controls.centreImaginaryEdit->setText(im);
        controls.magnificationEdit->setText(magnification);
        controls.aspectRatioEdit->setText(aspect);
    }
    // Joins the four texts with '|' so one comparison checks the whole view in the same shape as
    // the data rows.
    QString View() const {
        return controls.centreRealEdit->text() + QLatin1Char('|') +
               controls.centreImaginaryEdit->text() + QLatin1Char('|') +
               controls.magnificationEdit->text() + QLatin1Char('|') +
               controls.aspectRatioEdit->text();
    }
    QString Corners() const {
        return dialog->bottomLeftRealEdit->text() + QLatin1Char('|') +
               dialog->bottomLeftImaginaryEdit->text() + QLatin1Char('|') +
               dialog->topRightRealEdit->text() + QLatin1Char('|') +
               dialog->topRightImaginaryEdit->text();
    }
    // Opens the dialog on the Parameters window's view, without blocking.
    bool Open() {
        // A refused opening returns before show(), so the dialog stays hidden; show() rather than
        // exec() lets the test go on to edit and click.
        if (!dialog->showCornersOf(parameters.get())) return false;
        dialog->show();
        return true;
    }

private slots:
    void init() {
        prompts = std::make_unique<ScriptedPrompts>();
        parameters = std::make_unique<ParametersWindow>();
        controls = ControlsOf(*parameters);
        dialog = std::make_unique<CornerCoordinatesDialog>(*prompts);
    }
    void cleanup() {
        // Reset in reverse order of creation: the dialog was given the prompts by reference and
        // must go before them.
        dialog.reset();
        parameters.reset();
        prompts.reset();
    }

    void layout() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Delta Coordinates"));
        QCOMPARE(dialog->size(), QSize(422, 194));
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->bottomLeftImaginaryLabel->text(), QStringLiteral("Bottom Left Imaginary"));
        QCOMPARE(dialog->topRightRealEdit->geometry(), QRect(12, 116, 213, 21));
        QCOMPARE(dialog->okButton->geometry(), QRect(332, 164, 85, 25));
        QVERIFY(dialog->okButton->isDefault());
        QVERIFY(dialog->explanationLabel->wordWrap());
        SetView("-0.75", "0", "0.4", "1");
        QVERIFY(Open());
        // Focus arrives through events after showing, so the comparison retries until the OK
        // button has it.
        QTRY_COMPARE(QApplication::focusWidget(), dialog->okButton);
    }

    // Opening shows the view A / M wide and 1 / M high about the centre; texts that are no
    // number read as 0, without a message.
    void cornersOfTheParametersView_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("corners");
        QTest::newRow("starting view")
            << "-0.75|0|0.4|1" << Minus2 + '|' + Minus1_25 + '|' + Half + '|' + Plus1_25;
        QTest::newRow("aspect 2 doubles the real extent")
            << "-0.75|0|0.4|2"
            << "-3.25000000000000E+0000|" + Minus1_25 + "| 1.75000000000000E+0000|" + Plus1_25;
        QTest::newRow("leading blanks are read")
            << "  -0.75| 0| 0.4| 1" << Minus2 + '|' + Minus1_25 + '|' + Half + '|' + Plus1_25;
        // The empty real text and "x1" both read as 0, so the corners sit about 0, 0 with a half
        // extent of 1 / 2 / 2 = 0.25.
        QTest::newRow("blank and invalid centre read as 0")
            << "|x1|2|1"
            << "-2.50000000000000E-0001|-2.50000000000000E-0001| 2.50000000000000E-0001| "
               "2.50000000000000E-0001";
        // Aspect "1 " reads as 0, so the real extent is 0 and both real corners equal the centre's
        // 1; the imaginary half extent is 1 / 1 / 2 = 0.5.
        QTest::newRow("trailing blank in the aspect reads as 0")
            << "1|1|1|1 "
            << " 1.00000000000000E+0000| 5.00000000000000E-0001| 1.00000000000000E+0000| "
               "1.50000000000000E+0000";
    }
    void cornersOfTheParametersView() {
        QFETCH(QString, view);
        QFETCH(QString, corners);
        // Splitting always gives four texts here, an empty one where a column is blank.
        const QStringList texts = view.split('|');
        SetView(texts[0], texts[1], texts[2], texts[3]);
        QVERIFY(Open());
        QCOMPARE(Corners(), corners);
        QVERIFY(prompts->shown.empty());
    }

    // OK writes the corners' midpoint and the magnification of their imaginary extent alone;
    // the aspect ratio stays. The starting view comes back unchanged.
    void okWritesCentreAndMagnification_data() {
        QTest::addColumn<QString>("corners"); // empty: as opened
        QTest::addColumn<QString>("view");
        QTest::newRow("starting view round trip")
            << QString()
            << "-7.50000000000000E-0001| 0.00000000000000E+0000| 4.00000000000000E-0001|1";
        // The corners -3..1 and -0.5..0.5 give the midpoint -1, 0 and magnification 1 / (0.5 -
        // -0.5) = 1; their real width of 4 is not used.
        QTest::newRow("real extent dropped")
            << "-3|-0.5|1|0.5"
            << "-1.00000000000000E+0000| 0.00000000000000E+0000| 1.00000000000000E+0000|1";
        // Top below bottom gives a negative extent, 1 / (-0.25 - 0.25) = -2, which is written as
        // it stands.
        QTest::newRow("swapped imaginary parts")
            << "-1|0.25|1|-0.25"
            << " 0.00000000000000E+0000| 0.00000000000000E+0000|-2.00000000000000E+0000|1";
        // "1.25 " reads as 0: the imaginary midpoint is (-1.25 + 0) / 2 = -0.625 and the
        // magnification 1 / 1.25 = 0.8.
        QTest::newRow("trailing blank reads as 0")
            << "-2|-1.25|0.5|1.25 "
            << "-7.50000000000000E-0001|-6.25000000000000E-0001| 8.00000000000000E-0001|1";
    }
    void okWritesCentreAndMagnification() {
        QFETCH(QString, corners);
        QFETCH(QString, view);
        SetView("-0.75", "0", "0.4", "1");
        QVERIFY(Open());
        if (!corners.isEmpty()) {
            const QStringList texts = corners.split('|');
            dialog->bottomLeftRealEdit->setText(texts[0]);
            dialog->bottomLeftImaginaryEdit->setText(texts[1]);
            dialog->topRightRealEdit->setText(texts[2]);
            dialog->topRightImaginaryEdit->setText(texts[3]);
        }
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        QVERIFY(dialog->isHidden());
        QCOMPARE(dialog->result(), int{QDialog::Accepted});
        // The aspect text comes back untouched as "1", while the centre and magnification come
        // back in the dialog's own number format.
        QCOMPARE(View(), view);
        QVERIFY(prompts->shown.empty());
    }

    // Cancel writes nothing; the next opening computes the corners afresh.
    void cancelWritesNothing() {
        SetView("-0.75", "0", "0.4", "1");
        QVERIFY(Open());
        dialog->topRightImaginaryEdit->setText(QStringLiteral("9"));
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        QVERIFY(dialog->isHidden());
        // The view keeps its texts exactly as typed, proving nothing was formatted or written.
        QCOMPARE(View(), QStringLiteral("-0.75|0|0.4|1"));

        QVERIFY(Open());
        // Shows 1.25 again, not the 9 typed before cancelling.
        QCOMPARE(dialog->topRightImaginaryEdit->text(), Plus1_25);
        // Escape rejects the dialog the same way the Cancel button does.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isHidden());
        QCOMPARE(View(), QStringLiteral("-0.75|0|0.4|1"));
    }

    // Where the conversion would divide by zero, a warning and no change.
    void zeroDivisorsAreRefused() {
        SetView("-0.75", "0", "0", "1");
        QVERIFY(!dialog->showCornersOf(parameters.get()));
        QCOMPARE(prompts->shown.size(), std::size_t{1});
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        // A refused opening fills none of the four edits.
        QCOMPARE(Corners(), QStringLiteral("|||"));

        SetView("-0.75", "0", "0.4", "1");
        QVERIFY(Open());
        // Equal imaginary parts make the imaginary extent 0, the divisor of the magnification.
        dialog->topRightImaginaryEdit->setText(dialog->bottomLeftImaginaryEdit->text());
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        QCOMPARE(prompts->shown.size(), std::size_t{2});
        QCOMPARE(prompts->shown[1].kind, Prompts::Kind::Warning);
        QVERIFY(dialog->isVisible()); // the user can mend the corners or cancel
        QCOMPARE(View(), QStringLiteral("-0.75|0|0.4|1"));
    }

    // The Parameters window's button opens the dialog modally over the main window's view;
    // OK writes back, and no drawing starts.
    void openedByTheDeltaCoordinatesButton() {
        MainWindow form(*prompts);
        form.attachParametersWindow(parameters.get());
        form.document().ShowRecordInWindow();
        parameters->show();
        QVERIFY(controls.cornerCoordinatesButton->isEnabled());
        controls.magnificationEdit->setText(QStringLiteral("0.5"));
        bool wasModal = false;
        QString shownCorner;
        // The click below opens the dialog modally and does not return until it closes; this
        // zero-time timer fires inside that modal loop, checks the dialog and clicks OK to end it.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            wasModal = modal == WindowOf<CornerCoordinatesDialog>(form, "cornerCoordinatesDialog");
            shownCorner = WindowOf<CornerCoordinatesDialog>(form, "cornerCoordinatesDialog")
                              ->bottomLeftRealEdit->text();
            WindowOf<CornerCoordinatesDialog>(form, "cornerCoordinatesDialog")->okButton->click();
        });
        controls.cornerCoordinatesButton->click();
        QVERIFY(wasModal);
        // With magnification 0.5 the corner -1.75 is half a width of 1 left of the centre -0.75,
        // the centre the record put into the view and OK writes back.
        QCOMPARE(shownCorner, QStringLiteral("-1.75000000000000E+0000"));
        QCOMPARE(controls.magnificationEdit->text(), QStringLiteral(" 5.00000000000000E-0001"));
        QCOMPARE(controls.centreRealEdit->text(), QStringLiteral("-7.50000000000000E-0001"));
        // Writing the view back through the dialog must not start a drawing.
        QVERIFY(!form.isDrawing());
    }

    // A view too small for 15 digits: the corners come from the full texts, and OK gives the
    // same view back; one too small for a record's 32 characters is refused with a warning.
    void cornersAtDepthKeepEveryDigit() {
        SetView(QStringLiteral("-0.74364388703715870475"), QStringLiteral("0.13182590420531197049"),
                QStringLiteral("1e20"), QStringLiteral("1.25"));
        QVERIFY(Open());
        // Half extents at 1e20 are 1.25 / 2e20 = 6.25e-21 real and 5e-21 imaginary; the corners
        // carry these past the 20 decimals of the centre texts.
        QCOMPARE(Corners(), QStringLiteral("-0.74364388703715870475625|0.131825904205311970485|"
                                           "-0.74364388703715870474375|0.131825904205311970495"));
        dialog->okButton->click();
        // The centre texts come back digit for digit, so the corners' midpoint was taken without
        // loss; the magnification comes back in a different, 16-decimal format.
        QCOMPARE(View(), QStringLiteral("-0.74364388703715870475|0.13182590420531197049|"
                                        "1.0000000000000000e+20|1.25"));
        QVERIFY(prompts->shown.empty());

        SetView(QStringLiteral("-0.1234567890123456789012345678"), QStringLiteral("0.5"),
                QStringLiteral("3e26"), QStringLiteral("1"));
        // At 3e26 with a 30-decimal centre the opening is refused: showCornersOf returns false and
        // a single prompt is shown.
        QVERIFY(!dialog->showCornersOf(parameters.get()));
        QCOMPARE(prompts->shown.size(), std::size_t{1});
    }
};

// Supplies main(), which creates the application the widgets need and runs every test slot of the
// class.
QTEST_MAIN(CornerCoordinatesDialogTest)
#include "CornerCoordinatesDialogTest.moc"
