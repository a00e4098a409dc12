#include "saver/run/DocumentView.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>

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

TEST_F(DocumentViewTest, LoadsAnHtmlFile) {
    LoadRecorder recorder(view_);
    ASSERT_TRUE(view_.ShowDocument(writeHtml("page.html")));
    ASSERT_TRUE(recorder.waitForLoads(1));
    EXPECT_EQ(recorder.results, QList<bool>{true});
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

}  // namespace
}  // namespace orvia
