// The help window: the program's own HTML pages, compiled into the resources, with a contents
// page and links, opened at its contents or at a topic by context number.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The topics that windows and menus open by number.
inline constexpr int TutorialHelpContext = 5;
inline constexpr int MenusHelpContext = 6;
inline constexpr int ParametersHelpContext = 7;

// A widget whose window carries this property (an int) opens that topic on F1.
inline constexpr char HelpContextProperty[] = "helpContext";

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The contents page, and the page of a context number (the contents for an unknown one).
    static QUrl contentsUrl();
    static QUrl topicUrl(int context);

    void showContents();
    void showContext(int context);

    QTextBrowser* pageBrowser;
    QToolButton* contentsButton;
    QToolButton* backButton;
    QToolButton* forwardButton;

private:
    void showPage(const QUrl& url);
};
