// The help: every page reachable from the contents, every link and picture found, and every
// way into it (the Help menu, F1 in a window or an open menu) opening its topic.
#include "gui/windows/HelpWindow.h"
#include "gui/MainWindow.h"
#include "gui/windows/ParametersWindow.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/ParametersControls.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

namespace {

// Maps the URL's path onto Qt's resource system: "qrc:/help/index.html" has the path
// "/help/index.html" and is read from ":/help/index.html". An unreadable resource gives an empty
// string, so callers then find no links and no anchors instead of failing.
QString PageText(const QUrl& url) {
    QFile file(QLatin1Char(':') + url.path());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Every href and src of a page, resolved against the page.
QList<QUrl> LinksOf(const QUrl& page) {
    QList<QUrl> links;
    // The pattern finds only double-quoted href and src values, so single-quoted or unquoted
    // attributes are not followed. Being static, it is compiled once for every page walked.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    // Relative references resolve against the page, so "tutorial.html#start" on
    // qrc:/help/index.html becomes qrc:/help/tutorial.html#start.
    for (const auto& match : reference.globalMatch(PageText(page)))
        links << page.resolved(QUrl(match.captured(1)));
    return links;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Every page of the help can be reached from the contents by its links, every link leads
    // to a page (and an anchor) that exists, every picture loads.
    void everyLinkResolves() {
        // A breadth-first walk starting from the contents page, with a queue of pages still to
        // read.
        const QUrl contents = HelpWindow::contentsUrl();
        QList<QUrl> toVisit{contents};
        QSet<QString> visited;
        while (!toVisit.isEmpty()) {
            const QUrl page = toVisit.takeFirst();
            // Pages are keyed by path alone, so two links to different anchors of one page read it
            // only once. Without this check, pages that link to each other would be queued
            // forever.
            if (visited.contains(page.path())) continue;
            visited.insert(page.path());
            for (const QUrl& link : LinksOf(page)) {
                // Any link outside the qrc scheme fails, and the message names the page that holds
                // it.
                QVERIFY2(link.scheme() == QLatin1String("qrc"),
                         qPrintable(page.path() + QLatin1String(" leaves the help: ") +
                                    link.toString()));
                const QString path = QLatin1Char(':') + link.path();
                QVERIFY2(QFile::exists(path),
                         qPrintable(page.path() + QLatin1String(" -> ") + link.toString()));
                // A picture is proven by decoding it. It is not queued, because it has no links to
                // follow.
                if (link.path().endsWith(QLatin1String(".png"))) {
                    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
                    continue;
                }
                // The anchor must appear literally as name="…" in the target page, so an anchor
                // given only as an id attribute fails.
                if (link.hasFragment())
                    QVERIFY2(
                        PageText(link).contains(QStringLiteral("name=\"%1\"").arg(link.fragment())),
                        qPrintable(page.path() + QLatin1String(" -> ") + link.toString()));
                // The fragment is stripped before queueing so that the visited check, which works
                // on paths, catches repeats.
                toVisit << link.adjusted(QUrl::RemoveFragment);
            }
        }
        // Every .html resource under :/help must have been reached from the contents, so an orphan
        // page fails under its own name.
        const QStringList pages = QDir(QStringLiteral(":/help")).entryList({"*.html"});
        // With no pages at all, the loop below would pass without checking anything; this floor
        // rules that out.
        QVERIFY(pages.size() >= 4);
        for (const QString& page : pages)
            QVERIFY2(visited.contains(QStringLiteral("/help/") + page), qPrintable(page));
    }

    // Each row gives a help context number, the page file it must open and that page's title.
    // Context 99 has no topic of its own and must fall back to the contents.
    void contextsOpenTheirTopics_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("contents") << 0 << "index.html"
                                  << "Quintara Help: Contents";
        QTest::newRow("tutorial") << 5 << "tutorial.html"
                                  << "Quintara Help: Tutorial";
        QTest::newRow("menus") << 6 << "menus.html"
                               << "Quintara Help: The menus and keys";
        QTest::newRow("parameters") << 7 << "parameters.html"
                                    << "Quintara Help: The Parameters window";
        QTest::newRow("unknown") << 99 << "index.html"
                                 << "Quintara Help: Contents";
    }
    void contextsOpenTheirTopics() {
        QFETCH(int, context);
        QFETCH(QString, page);
        QFETCH(QString, title);
        HelpWindow help;
        help.showContext(context);
        QVERIFY(help.isVisible());
        QCOMPARE(help.pageBrowser->source(), QUrl(QStringLiteral("qrc:/help/") + page));
        QCOMPARE(help.pageBrowser->documentTitle(), title);
        // More than 500 characters shows that the page really loaded, not just that its source was
        // set.
        QVERIFY(help.pageBrowser->toPlainText().size() > 500);
    }

    // Back and Forward follow the pages read; Contents goes home.
    void navigation() {
        HelpWindow help;
        help.showContents();
        // Right after the first page, the history holds one entry, so Back must be disabled.
        QVERIFY(!help.backButton->isEnabled());
        help.showContext(TutorialHelpContext);
        QVERIFY(help.backButton->isEnabled());
        help.backButton->click();
        QCOMPARE(help.pageBrowser->source(), HelpWindow::contentsUrl());
        QVERIFY(help.forwardButton->isEnabled());
        help.forwardButton->click();
        QCOMPARE(help.pageBrowser->source(), HelpWindow::topicUrl(TutorialHelpContext));
        help.contentsButton->click();
        QCOMPARE(help.pageBrowser->source(), HelpWindow::contentsUrl());
    }

    // The Help menu's items, F1 in the Parameters window, in an open menu of the first four and
    // anywhere else.
    void mainWindowOpensEachTopic() {
        ScriptedPrompts prompts;
        MainWindow form(prompts);
        ParametersWindow parameters;
        // Attaching the window is what lets F1 in the Parameters window reach the main window's
        // help, as checked further on.
        form.attachParametersWindow(&parameters);
        form.show();
        parameters.show();
        // The browser is fetched once and compared throughout, so every route below must reuse the
        // single help window named "helpWindow".
        QTextBrowser* browser = WindowOf<HelpWindow>(form, "helpWindow")->pageBrowser;

        QVERIFY(ControlsOf(form).contentsAction->isEnabled());
        QVERIFY(ControlsOf(form).tutorialAction->isEnabled());
        ControlsOf(form).tutorialAction->trigger();
        QVERIFY(WindowOf<HelpWindow>(form, "helpWindow")->isVisible());
        // In the floating windows' stay-on-top style, so that opened after them it stands
        // above them instead of under them.
        QVERIFY(WindowOf<HelpWindow>(form, "helpWindow")
                    ->windowFlags()
                    .testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(browser->source(), HelpWindow::topicUrl(TutorialHelpContext));
        ControlsOf(form).contentsAction->trigger();
        QCOMPARE(browser->source(), HelpWindow::contentsUrl());

        QTest::keyClick(ControlsOf(parameters).nameEdit, Qt::Key_F1);
        QCOMPARE(browser->source(), HelpWindow::topicUrl(ParametersHelpContext));

        const QList<QAction*> menus = form.menuBar()->actions();
        // Five menus are expected. The loop requires the first four to open the menus topic and
        // the fifth to open the contents.
        QCOMPARE(menus.size(), 5);
        for (int i = 0; i < menus.size(); ++i) {
            // Hiding the help before each menu means the visibility check after F1 proves that
            // this menu's F1 opened it again.
            WindowOf<HelpWindow>(form, "helpWindow")->hide();
            QMenu* menu = menus[i]->menu();
            menu->popup(form.mapToGlobal(QPoint(0, 0)));
            // Popups show asynchronously, so the test waits for the menu before sending the key.
            QTRY_VERIFY(menu->isVisible());
            QTest::keyClick(menu, Qt::Key_F1);
            QTRY_VERIFY(!menu->isVisible()); // the menu makes way for the help
            QVERIFY(WindowOf<HelpWindow>(form, "helpWindow")->isVisible());
            QCOMPARE(browser->source(),
                     i < 4 ? HelpWindow::topicUrl(MenusHelpContext) : HelpWindow::contentsUrl());
        }

        // Loading the tutorial first means the F1 check below proves a switch to the contents
        // rather than a page left over from before.
        WindowOf<HelpWindow>(form, "helpWindow")->showContext(TutorialHelpContext);
        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(browser->source(), HelpWindow::contentsUrl());
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
