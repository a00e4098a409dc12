#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace orvia {

class DocumentPage;

// The HTML view of the extra-formats window: shows documents (HTML, XHTML, MHT, PDF)
// filling itself, through Qt WebEngine when the program was built with it. A document
// is shown as it is, without running its scripts or loading anything but itself.
class DocumentView : public QWidget {
    Q_OBJECT

public:
    explicit DocumentView(QWidget* parent = nullptr);

    // Whether a web view can be created in this process: the program was built with
    // Qt WebEngine and a QApplication exists. The formats that need it are offered
    // only then.
    static bool CanBeCreated();

    // To be called by the program's entry before it creates the QApplication: WebEngine
    // needs OpenGL contexts shared between windows, and as root its sandbox off.
    static void PrepareApplication();

    // Opens the file; false when it does not exist or no web view can be created here.
    // A document that then fails to load is reported by loadFailed().
    bool ShowDocument(const QString& fileName);

    // Drops the shown document, so that nothing in it keeps playing while hidden.
    void clear();

signals:
    // The end of loading the document last asked for; loads that were cut short by
    // the next document or by clear() are not reported.
    void loadFinished(bool ok);
    void loadFailed();

private:
    void createWebView();
    void reportLoadEnd(bool ok, const QString& error);

    QWebEngineView* webView_ = nullptr;
    DocumentPage* page_ = nullptr;  // a child of the web view
    QUrl documentUrl_;              // empty while no document is shown
};

}  // namespace orvia
