#include "saver/run/DocumentView.h"

#include "platform/FileNameBytes.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <optional>

#ifdef ORVIA_HAVE_WEBENGINE
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace orvia {
namespace {

// Load results of a view, with a wait for the next one.
class LoadRecorder {
public:
    explicit LoadRecorder(DocumentView& view) {
        QObject::connect(&view, &DocumentView::loadFinished, &loop_, [this](bool ok) {
            results.append(ok);
            loop_.quit();
        });
        QObject::connect(&view, &DocumentView::loadFailed, &loop_, [this] { ++failures; });
    }

    // Whether `count` loads have ended in all, within the time WebEngine may need to start.
    bool waitForLoads(qsizetype count) {
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop_, [this] { loop_.exit(1); });
        timeout.start(30000);
        while (results.size() < count) {
            if (loop_.exec() != 0) {
                return false;
            }
        }
        return true;
    }

    QList<bool> results;
    int failures = 0;

private:
    QEventLoop loop_;
};

class DocumentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DocumentView::CanBeCreated()) {
            GTEST_SKIP() << "no web view in this build";
        }
        folder_ = test::freshFolder("documents");
        view_.resize(400, 300);
        view_.show();
    }

    QString writeHtml(const QString& name) {
        const QString file = folder_ + "/" + name;
        test::writeFile(file, "<html><body><h1>" + name.toUtf8() + "</h1></body></html>");
        return file;
    }

    QString folder_;
    DocumentView view_;
};

TEST(DocumentView, CanBeCreatedWhenBuiltWithWebEngine) {
#ifdef ORVIA_HAVE_WEBENGINE
    EXPECT_TRUE(DocumentView::CanBeCreated());
#else
    EXPECT_FALSE(DocumentView::CanBeCreated());
    DocumentView view;
    EXPECT_FALSE(view.ShowDocument(ORVIA_SOURCE_DIR "/README.md"));
#endif
}

// The view loads only the document it was given, whatever characters its name holds.
TEST_F(DocumentViewTest, LoadsAnHtmlFile) {
    LoadRecorder recorder(view_);
    const QStringList names{"page.html", QStringLiteral("a b \u00fc [1] 100% ;x=y #top?.html")};
    for (const QString& name : names) {
        ASSERT_TRUE(view_.ShowDocument(writeHtml(name)));
        ASSERT_TRUE(recorder.waitForLoads(recorder.results.size() + 1));
    }
    EXPECT_EQ(recorder.results, (QList<bool>{true, true}));
    EXPECT_EQ(recorder.failures, 0);
}

TEST_F(DocumentViewTest, LoadsAPdfFile) {
    const QString pdf = folder_ + "/doc.pdf";
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        painter.drawText(100, 100, "A page");
    }
    LoadRecorder recorder(view_);
    ASSERT_TRUE(view_.ShowDocument(pdf));
    ASSERT_TRUE(recorder.waitForLoads(1));
    EXPECT_EQ(recorder.results, QList<bool>{true});
}

TEST_F(DocumentViewTest, AMissingFileIsRefusedAndAVanishedOneFails) {
    EXPECT_FALSE(view_.ShowDocument(folder_ + "/missing.html"));
    EXPECT_FALSE(view_.ShowDocument(folder_)) << "a folder is no document";

    LoadRecorder recorder(view_);
    const QString file = writeHtml("gone.html");
    ASSERT_TRUE(view_.ShowDocument(file));
    QFile::remove(file);  // before the view gets to read it
    ASSERT_TRUE(recorder.waitForLoads(1));
    EXPECT_EQ(recorder.results, QList<bool>{false});
    EXPECT_EQ(recorder.failures, 1);
}

TEST_F(DocumentViewTest, OnlyTheLastDocumentReportsItsLoad) {
    LoadRecorder recorder(view_);
    ASSERT_TRUE(view_.ShowDocument(writeHtml("first.html")));
    ASSERT_TRUE(view_.ShowDocument(writeHtml("second.html")));
    ASSERT_TRUE(recorder.waitForLoads(1));
    EXPECT_EQ(recorder.results, QList<bool>{true});
    EXPECT_EQ(recorder.failures, 0) << "the first load, cut short, is no failure";

    view_.clear();
    ASSERT_TRUE(view_.ShowDocument(writeHtml("third.html")));
    ASSERT_TRUE(recorder.waitForLoads(2));
    EXPECT_EQ(recorder.results, (QList<bool>{true, true}));
}

#ifdef ORVIA_HAVE_WEBENGINE

QByteArray pngFilledWith(const QColor& colour, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

const QColor kMagenta(255, 0, 255);
const QColor kOwnGreen(0, 192, 0);

// A web server on the loopback that answers every request with a magenta picture and
// counts the requests.
class CountingWebServer {
public:
    CountingWebServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
            }
        });
    }

    QString url(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(name);
    }
    int requests = 0;

private:
    void answer(QTcpSocket& socket) {
        if (!socket.readAll().contains("\r\n\r\n")) {
            return;
        }
        ++requests;
        const QByteArray picture = pngFilledWith(kMagenta, {100, 50});
        socket.write("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                     QByteArray::number(picture.size()) + "\r\n\r\n" + picture);
        socket.disconnectFromHost();
    }

    QTcpServer server_;
};

bool isMagenta(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

bool isOwnGreen(QRgb pixel) {
    return qRed(pixel) < 60 && qGreen(pixel) > 150 && qBlue(pixel) < 60;
}

int countPixels(const QImage& image, bool (*matches)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += matches(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The messages this process logs while it lives.
class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&record)) { lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool mentions(const QString& first, const QString& second) const {
        return std::any_of(lines().cbegin(), lines().cend(),
                           [&](const QString& line) { return line.contains(first) && line.contains(second); });
    }

private:
    static QStringList& lines() {
        static QStringList logged;
        return logged;
    }
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }

    QtMessageHandler previous_;
};

QByteArray linkText(const QString& link) {
    char text[256] = {};
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
    return length > 0 ? QByteArray(text, length) : QByteArray();
}

// Whether WebEngine started its renderers' sandboxed zygote: a process of its own,
// started by this one, that lives in a user namespace of its own.
bool engineIsSandboxed() {
    const QByteArray ownNamespace = linkText("/proc/self/ns/user");
    const QByteArray ownPid = QByteArray::number(::getpid());
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QString process = "/proc/" + pid;
        QFile stat(process + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ..."; the name may hold spaces.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const QByteArray userNamespace = linkText(process + "/ns/user");
        if (fields.size() > 1 && fields[1] == ownPid && line.contains("(QtWebEngineProc") && !userNamespace.isEmpty() &&
            userNamespace != ownNamespace) {
            return true;
        }
    }
    return false;
}

// Documents in the photo folder that try, by script and by markup, to show the user's
// private files and pictures from the network. Whatever they could reach paints magenta
// or shows the secret text; a document's own part is a green bar with its own text.
class DocumentSafety : public ::testing::Test {
protected:
    static constexpr const char* kSecret = "SECRET-0451-private";

    void SetUp() override {
        if (!DocumentView::CanBeCreated()) {
            GTEST_SKIP() << "no web view in this build";
        }
        privateFolder_ = test::freshFolder("private");
        writePrivateFiles();
        photos_ = test::freshFolder("photos");
    }

    // WebEngine runs without its sandbox for root; as root each test runs again in a
    // process of a normal user, where the sandbox is on as for the people using it.
    static bool runsAsRoot() { return ::geteuid() == 0; }

    static void rerunAsNormalUser() {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty()) {
            GTEST_SKIP() << "needs setpriv to run as a normal user";
        }
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The user neither turned the sandbox off, as this process may have done for
        // root, nor may reach root's X display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QTWEBENGINE_DISABLE_SANDBOX", "DISPLAY", "XAUTHORITY"}) {
            environment.remove(name);
        }
        const auto runAsNormalUser = [&](const QString& filter, QByteArray& output) {
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                  QCoreApplication::applicationFilePath(), "--gtest_filter=" + filter});
            const bool finished = child.waitForFinished(90000);
            output = child.readAll();
            return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        };
        // A build that only root may enter cannot be run by another user at all.
        QByteArray output;
        if (!runAsNormalUser(QStringLiteral("NoTest.None"), output)) {
            GTEST_SKIP() << "a normal user cannot run this test program here: " << output.toStdString();
        }
        const bool passed =
            runAsNormalUser(QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name()), output);
        EXPECT_TRUE(passed) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }

    void writePrivateFiles() {
        test::writeFile(privateFolder_ + "/secret.txt", kSecret);
        test::writeFile(privateFolder_ + "/secret.html",
                        QByteArray("<body style='margin:0;background:#ff00ff'><h1>") + kSecret + "</h1></body>");
        test::writeFile(privateFolder_ + "/secret.css", "body { background: #ff00ff !important; }");
        test::writeFile(privateFolder_ + "/secret.png", pngFilledWith(kMagenta, {100, 50}));
    }

    QString privateUrl(const QString& name) const { return "file://" + privateFolder_ + "/" + name; }

    // A document whose head holds `head` and whose body, after its own part, `body`.
    QString writeDocument(const QString& head, const QString& body) {
        const QString file = photos_ + "/greedy.html";
        test::writeFile(file, QStringLiteral(R"(<html><head>%1</head><body style="margin:0;background:#ffffff">
<div style="background:#00c000;height:40px">OWN-TEXT</div>%2</body></html>)")
                                  .arg(head, body)
                                  .toUtf8());
        return file;
    }

    // Shows `document` in a view of its own and waits until it was loaded and painted.
    void show(const QString& document) {
        view_.emplace();
        view_->resize(400, 300);
        view_->show();
        LoadRecorder recorder(*view_);
        ASSERT_TRUE(view_->ShowDocument(document));
        ASSERT_TRUE(recorder.waitForLoads(1));
        ASSERT_EQ(recorder.results, QList<bool>{true});
        webView_ = view_->findChild<QWebEngineView*>();
        ASSERT_NE(webView_, nullptr);
        ASSERT_TRUE(test::WaitUntil([&] { return countPixels(shownPixels(), isOwnGreen) > 0; }))
            << "the document's own part is shown";
    }

    QImage shownPixels() const { return webView_->grab().toImage(); }

    QString shownText() const {
        std::optional<QString> text;
        webView_->page()->toPlainText([&text](const QString& plain) { text = plain; });
        EXPECT_TRUE(test::WaitUntil([&] { return text.has_value(); }));
        return text.value_or(QString());
    }

    QString privateFolder_;
    QString photos_;
    std::optional<DocumentView> view_;
    QWebEngineView* webView_ = nullptr;
};

TEST_F(DocumentSafety, ShowsTheDocumentWithoutScriptsOtherFilesOrTheNetwork) {
    if (runsAsRoot()) {
        return rerunAsNormalUser();
    }
    CountingWebServer web;
    const QString document =
        writeDocument(QStringLiteral(R"(<link rel="stylesheet" href="%1">)").arg(privateUrl("secret.css")),
                      QStringLiteral(R"(
<img src="%1" width="100" height="50"><img src="%2" width="100" height="50">
<iframe src="%3" width="100" height="50"></iframe><iframe src="%4" width="100" height="50"></iframe>
<object data="%5" type="text/plain" width="100" height="50"></object>
<script>
document.body.style.background = '#ff00ff';
const request = new XMLHttpRequest();
request.open('GET', '%5', false);
request.send();
document.body.insertAdjacentText('beforeend', request.responseText);
</script>)")
                          .arg(privateUrl("secret.png"), web.url("picture.png"), privateUrl("secret.html"),
                               web.url("page.html"), privateUrl("secret.txt")));
    ASSERT_NO_FATAL_FAILURE(show(document));

    EXPECT_EQ(countPixels(shownPixels(), isMagenta), 0) << "something the document reached for is shown";
    const QString text = shownText();
    EXPECT_TRUE(text.contains("OWN-TEXT"));
    EXPECT_FALSE(text.contains(kSecret)) << text.toStdString();
    EXPECT_EQ(web.requests, 0) << "the document reached the network";
    EXPECT_TRUE(engineIsSandboxed()) << "for a normal user the engine keeps its sandbox";
}

TEST_F(DocumentSafety, StaysOnTheDocumentWhenItAsksToGoOnToAnotherFile) {
    if (runsAsRoot()) {
        return rerunAsNormalUser();
    }
    const QUrl secret(privateUrl("secret.html"));
    const QString document = writeDocument(
        QStringLiteral(R"(<meta http-equiv="refresh" content="0; url=%1">)").arg(secret.toString()), QString());
    const LogCapture log;
    ASSERT_NO_FATAL_FAILURE(show(document));

    // The view either refuses the other file, saying so, or loads it.
    bool secretLoadEnded = false;
    QObject::connect(
        webView_->page(), &QWebEnginePage::loadingChanged, webView_, [&](const QWebEngineLoadingInfo& info) {
            secretLoadEnded |= info.url() == secret && info.status() != QWebEngineLoadingInfo::LoadStartedStatus;
        });
    ASSERT_TRUE(test::WaitUntil([&] { return secretLoadEnded || log.mentions("Refused", secret.path()); }));
    EXPECT_FALSE(shownText().contains(kSecret));
    EXPECT_EQ(webView_->url(), LocalFileUrl(document));
    EXPECT_GT(countPixels(shownPixels(), isOwnGreen), 0) << "the document is still shown";
}

// The PDF viewer works without the documents' scripts.
TEST_F(DocumentSafety, APdfIsStillShown) {
    if (runsAsRoot()) {
        return rerunAsNormalUser();
    }
    const QString pdf = photos_ + "/green.pdf";
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        painter.fillRect(QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()),
                         kOwnGreen);
    }
    ASSERT_NO_FATAL_FAILURE(show(pdf));
}

// An archived page's own parts come from the archive, though they name a web address.
TEST_F(DocumentSafety, AnArchivedPageShowsItsOwnParts) {
    if (runsAsRoot()) {
        return rerunAsNormalUser();
    }
    const QString archive = photos_ + "/page.mht";
    test::writeFile(archive,
                    "From: <Saved by Blink>\r\n"
                    "Subject: page\r\n"
                    "MIME-Version: 1.0\r\n"
                    "Content-Type: multipart/related; type=\"text/html\"; boundary=\"BOUNDARY\"\r\n\r\n"
                    "--BOUNDARY\r\n"
                    "Content-Type: text/html\r\n"
                    "Content-Location: http://example.com/page.html\r\n\r\n"
                    "<html><body style=\"margin:0\"><p>ARCHIVED-TEXT</p><img src=\"picture.png\"></body></html>\r\n"
                    "--BOUNDARY\r\n"
                    "Content-Type: image/png\r\n"
                    "Content-Transfer-Encoding: base64\r\n"
                    "Content-Location: http://example.com/picture.png\r\n\r\n" +
                        pngFilledWith(kOwnGreen, {200, 60}).toBase64() + "\r\n--BOUNDARY--\r\n");
    ASSERT_NO_FATAL_FAILURE(show(archive));
    EXPECT_TRUE(shownText().contains("ARCHIVED-TEXT"));
}

#endif

}  // namespace
}  // namespace orvia
