// The help window: a text browser over the pages in the resources.
#include "gui/windows/HelpWindow.h"

#include "gui/ProgramIcon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

// In the floating windows' stay-on-top style: opened after them, it stands above them instead of
// under them with its text covered.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Quintara Help"));
    setWindowIcon(ProgramIcon());
    resize(640, 600);
    // rect().center() of the 640 x 600 window is (319, 299), so the window's middle lands on the
    // middle of the primary screen's free area; without a primary screen the window keeps the
    // place Qt gives it.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Each button gets a style icon with its text beside it, and an object name by which it can be
    // found.
    const auto button = [this](const char* name, QStyle::StandardPixmap icon, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    contentsButton = button("contentsButton", QStyle::SP_DirHomeIcon, QStringLiteral("Contents"));
    backButton = button("backButton", QStyle::SP_ArrowBack, QStringLiteral("Back"));
    forwardButton = button("forwardButton", QStyle::SP_ArrowForward, QStringLiteral("Forward"));

    pageBrowser = new QTextBrowser(this);
    pageBrowser->setObjectName(QStringLiteral("pageBrowser"));
    // Our pages only: a link that leaves them opens in the desktop's browser.
    pageBrowser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(backButton);
    buttons->addWidget(forwardButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(pageBrowser);

    // There is no history yet; the browser's backwardAvailable and forwardAvailable signals enable
    // the buttons as pages are visited.
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);
    connect(contentsButton, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(backButton, &QToolButton::clicked, pageBrowser, &QTextBrowser::backward);
    connect(forwardButton, &QToolButton::clicked, pageBrowser, &QTextBrowser::forward);
    connect(pageBrowser, &QTextBrowser::backwardAvailable, backButton, &QWidget::setEnabled);
    connect(pageBrowser, &QTextBrowser::forwardAvailable, forwardButton, &QWidget::setEnabled);
    // The window title follows the page's HTML title and falls back to the fixed title for a page
    // that has none.
    connect(pageBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = pageBrowser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Quintara Help") : title);
    });
}

QUrl HelpWindow::contentsUrl() {
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

// Context numbers other than the three known ones fall back to the contents page, so a widget with
// a wrong number still opens help.
QUrl HelpWindow::topicUrl(int context) {
    switch (context) {
    case TutorialHelpContext:
        return QUrl(QStringLiteral("qrc:/help/tutorial.html"));
    case MenusHelpContext:
        return QUrl(QStringLiteral("qrc:/help/menus.html"));
    case ParametersHelpContext:
        return QUrl(QStringLiteral("qrc:/help/parameters.html"));
    default:
        return contentsUrl();
    }
}

void HelpWindow::showContents() {
    showPage(contentsUrl());
}

void HelpWindow::showContext(int context) {
    showPage(topicUrl(context));
}

// The page is set before showing, so the window never appears with the previous page; raise and
// activateWindow bring an already open help window in front of the others.
void HelpWindow::showPage(const QUrl& url) {
    pageBrowser->setSource(url);
    show();
    raise();
    activateWindow();
}
