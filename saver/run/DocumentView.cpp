#include "saver/run/DocumentView.h"

#include "platform/FileNameBytes.h"
#include "saver/run/RunLog.h"

#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QVBoxLayout>

#ifdef ORVIA_HAVE_WEBENGINE
#include <unistd.h>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#endif

namespace orvia {

namespace {

#ifdef ORVIA_HAVE_WEBENGINE
// Chromium refuses to start as root unless its sandbox is off; WebEngine reads this
// when it starts, that is with the first web view.
void disableSandboxForRoot() {
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}
#endif

}  // namespace

#ifdef ORVIA_HAVE_WEBENGINE

// A document comes from a folder of photos nobody vetted: the page loads the document
// it was given and nothing else, neither the user's other files nor anything from the
// network, whether by markup or by going on to another address. Refused navigations
// leave the document shown.
class DocumentPage : public QWebEnginePage {
public:
    explicit DocumentPage(QObject* parent) : QWebEnginePage(parent), requestFilter_(*this) {
        setUrlRequestInterceptor(&requestFilter_);
    }
    ~DocumentPage() override { setUrlRequestInterceptor(nullptr); }
    DocumentPage(const DocumentPage&) = delete;
    DocumentPage& operator=(const DocumentPage&) = delete;

    void setDocument(const QUrl& document) { document_ = document.adjusted(QUrl::RemoveFragment); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return allows(url); }

private:
    class RequestFilter : public QWebEngineUrlRequestInterceptor {
    public:
        explicit RequestFilter(const DocumentPage& page) : page_(page) {}
        void interceptRequest(QWebEngineUrlRequestInfo& info) override { info.block(!page_.allows(info.requestUrl())); }

    private:
        const DocumentPage& page_;
    };

    bool allows(const QUrl& url) const {
        if (url.adjusted(QUrl::RemoveFragment) == document_ || url == QUrl(QStringLiteral("about:blank"))) {
            return true;
        }
        qCInfo(lcDocumentView) << "Refused" << url << "asked for by" << document_;
        return false;
    }

    RequestFilter requestFilter_;
    QUrl document_;
};

#endif

DocumentView::DocumentView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (CanBeCreated()) {
        createWebView();
    }
}

bool DocumentView::CanBeCreated() {
#ifdef ORVIA_HAVE_WEBENGINE
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
#else
    return false;
#endif
}

void DocumentView::PrepareApplication() {
#ifdef ORVIA_HAVE_WEBENGINE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    disableSandboxForRoot();
#endif
}

void DocumentView::reportLoadEnd(bool ok, const QString& error) {
    emit loadFinished(ok);
    if (!ok) {
        qCInfo(lcDocumentView) << "Could not load" << documentUrl_ << error;
        emit loadFailed();
    }
}

#ifdef ORVIA_HAVE_WEBENGINE

void DocumentView::createWebView() {
    disableSandboxForRoot();
    webView_ = new QWebEngineView(this);
    page_ = new DocumentPage(webView_);
    webView_->setPage(page_);
    QWebEngineSettings* settings = webView_->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        const bool ended = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
                           info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
        if (ended && !documentUrl_.isEmpty() && info.url() == documentUrl_) {
            reportLoadEnd(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus, info.errorString());
        }
    });
    layout()->addWidget(webView_);
}

bool DocumentView::ShowDocument(const QString& fileName) {
    const auto status = StatPath(fileName);
    if (!webView_ || !status || !status->isRegularFile) {
        qCInfo(lcDocumentView) << "Cannot show" << fileName;
        return false;
    }
    documentUrl_ = LocalFileUrl(QDir::current().absoluteFilePath(fileName));
    page_->setDocument(documentUrl_);
    webView_->load(documentUrl_);
    return true;
}

void DocumentView::clear() {
    documentUrl_.clear();
    if (webView_) {
        webView_->stop();
        webView_->setUrl(QUrl(QStringLiteral("about:blank")));
    }
}

#else

void DocumentView::createWebView() {}

bool DocumentView::ShowDocument(const QString& fileName) {
    qCInfo(lcDocumentView) << "Built without a web view; cannot show" << fileName;
    return false;
}

void DocumentView::clear() {}

#endif

}  // namespace orvia
