// The about box: its fixed texts and the quotation drawn anew at each opening.
#include "gui/windows/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsNameVersionAndQuoteSource() {
        AboutBox box;
        box.show();
        QCOMPARE(box.size(), QSize(289, 300));
        QCOMPARE(box.productNameLabel->text(), QStringLiteral("Quintara"));
        QCOMPARE(box.versionCaptionLabel->text(), QStringLiteral("Version"));
        QCOMPARE(box.versionLabel->text(), QStringLiteral("1.5"));
        QVERIFY(box.creditLabel->text().startsWith(QStringLiteral("by ")));
        QCOMPARE(box.quoteSourceLabel->text(),
                 QStringLiteral("Pearl (XIV century english poem).\nMy favorite one."));
        QVERIFY(!box.programPicture->pixmap().isNull());
        QVERIFY(box.okButton->isDefault());
        QVERIFY(box.testAttribute(Qt::WA_WState_Visible));
        box.okButton->click();
        QVERIFY(box.isHidden());
    }

    // Every opening draws a line; over many openings each of the twelve comes up. (The chance
    // that one of them is missing after 1000 openings is below 1e-36.)
    void everyLineOfThePoemCanAppear() {
        AboutBox box;
        QSet<QString> seen;
        for (int opening = 0; opening < 1000; ++opening) {
            box.show();
            const QString line = box.quoteLabel->text();
            QVERIFY2(std::find(AboutBox::PearlLines.begin(), AboutBox::PearlLines.end(), line) !=
                         AboutBox::PearlLines.end(),
                     qPrintable(line));
            seen.insert(line);
            box.hide();
        }
        QCOMPARE(seen.size(), 12);
        QCOMPARE(AboutBox::PearlLines[0], QStringLiteral("Perle plesaunte to prynces paye"));
        QCOMPARE(AboutBox::PearlLines[11], QStringLiteral("Of that pryuy perle wythouten spot"));
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
