// The fractal document on its own: it keeps the list without any window, and says through its
// signals what a window would show.
#include "gui/document/FractalDocument.h"
#include "tests/support/ScriptedPrompts.h"

#include <QSignalSpy>
#include <QTest>

#include <string>

class FractalDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Each stored drawing becomes the next entry under a generated name; the entry left keeps
    // the name and comments typed for it, and the new one shows an empty comment.
    void storesDrawingsAsEntriesWithoutAWindow() {
        ScriptedPrompts prompts;
        FractalDocument document(prompts, "1/1/26 10.00.00 0.00.00");
        QSignalSpy namesShown(&document, &FractalDocument::nameAndCommentsShown);
        QSignalSpy listShown(&document, &FractalDocument::listNamesShown);

        document.takeTypedNameAndComments("My start", "first");
        document.StoreCurrentFractal();
        QCOMPARE(document.CurrentIndex, 1);
        QCOMPARE(std::string(document.FractalList[0].Name.Get()), std::string("My start"));
        QCOMPARE(std::string(document.FractalList[0].Comments.Get()), std::string("first"));
        QCOMPARE(std::string(document.FractalList[1].Name.Get()), std::string("Mand001"));
        QCOMPARE(document.typedName(), std::string("Mand001"));
        QCOMPARE(document.typedComments(), std::string());
        QCOMPARE(namesShown.first().at(0).value<std::string>(), std::string("Mand001"));
        QCOMPARE(listShown.last().at(1).toInt(), 1);
        QCOMPARE(document.selectedEntry(), 1);

        document.CurrentFractal.Julia = 1;
        document.StoreCurrentFractal();
        QCOMPARE(document.CurrentIndex, 2);
        QCOMPARE(std::string(document.FractalList[2].Name.Get()), std::string("Julia002"));
        QVERIFY(prompts.shown.empty());
    }

    // Out of range, the current entry is shown; the page's own answer to a selection wins.
    void showsTheCurrentEntryForAnEntryOutOfRange() {
        ScriptedPrompts prompts;
        FractalDocument document(prompts, "t");
        document.StoreCurrentFractal();
        document.FractalList[1].CenterR = "0.25";
        QSignalSpy entryShown(&document, &FractalDocument::listEntryShown);
        document.showListEntry(7);
        QCOMPARE(entryShown.count(), 1);
        QCOMPARE(std::string(document.CurrentFractal.CenterR.Get()), std::string("0.25"));

        // A page that names no entry yet answers a selection with -1: nothing is shown.
        connect(&document, &FractalDocument::listEntrySelected, &document,
                [&document](int) { document.takeSelectedEntry(-1); });
        document.showListEntry(-1);
        QCOMPARE(entryShown.count(), 1);
    }
};

QTEST_MAIN(FractalDocumentTest)
#include "FractalDocumentTest.moc"
