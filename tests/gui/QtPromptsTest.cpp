// The real save dialog, driven as a user drives it: the filter chosen decides the extension
// that a name typed without one gets.
#include "QtPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the file dialog once it is shown.
void WhenFileDialogShows(const std::function<void(QFileDialog*)>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start(10);
}

} // namespace

class QtPromptsTest : public QObject {
    Q_OBJECT

private slots:
    void chosenFilterGivesATypedNameItsExtension_data() {
        QTest::addColumn<int>("filtersDown"); // how far down the list the user goes
        QTest::addColumn<QString>("saved");
        QTest::newRow("bitmap filter") << 0 << QStringLiteral("pic.bmp");
        QTest::newRow("PNG filter") << 1 << QStringLiteral("pic.png");
        QTest::newRow("all files") << 2 << QStringLiteral("pic.bmp");
    }

    void chosenFilterGivesATypedNameItsExtension() {
        QFETCH(int, filtersDown);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Prompts::FileDialog request;
        request.Title = QStringLiteral("Save Image File");
        request.Filter =
            QStringLiteral("Immagini (*.bmp)|*.bmp|Immagini PNG (*.png)|*.png|Tutti i file|*.*");
        request.DefaultExtension = QStringLiteral("bmp");
        request.Directory = dir.path();
        request.PromptBeforeReplacing = true;

        bool driven = false;
        WhenFileDialogShows([&](QFileDialog* dialog) {
            auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!filters || !name) {
                dialog->reject();
                return;
            }
            for (int step = 0; step < filtersDown; ++step)
                QTest::keyClick(filters, Qt::Key_Down);
            name->clear();
            QTest::keyClicks(name, QStringLiteral("pic"));
            driven = true;
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        });
        QtPrompts prompts;
        const std::optional<QString> chosen = prompts.saveFile(request);
        QVERIFY(driven);
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, QDir(dir.path()).filePath(saved));
    }

    void extensionOfAFilter() {
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Immagini PNG (*.png)")),
                 QStringLiteral("png"));
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Mandelbrot File List(*.mnl)")),
                 QStringLiteral("mnl"));
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Tutti i file (*.*)")), QString());
        QCOMPARE(QtPrompts::extensionOfFilter(QStringLiteral("Everything (*)")), QString());
    }
};

QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
