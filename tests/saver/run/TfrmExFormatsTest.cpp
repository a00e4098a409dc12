#include "saver/run/TfrmExFormats.h"

#include "saver/run/DocumentView.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>

namespace orvia {
namespace {

const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// DejaVu Sans under a family name no system has: "Orviaq Sans". The name table holds
// the family in ASCII and in UTF-16; a same-length replacement keeps the file valid.
QByteArray uninstalledFont() {
    QByteArray font = test::readFile(kDejaVuSans);
    const auto utf16 = [](const char* text) {
        QByteArray bytes;
        for (const char* c = text; *c; ++c) {
            bytes.append('\0').append(*c);
        }
        return bytes;
    };
    return font.replace("DejaVu", "Orviaq").replace(utf16("DejaVu"), utf16("Orviaq"));
}

class TfrmExFormatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder("exformats");
        window_.resize(500, 400);
        window_.show();
    }

    bool textPanelShown() const { return window_.textPanel()->isVisibleTo(&window_); }
    bool webShown() const { return window_.ShowWeb()->isVisibleTo(&window_); }

    QString folder_;
    TfrmExFormats window_;
};

TEST_F(TfrmExFormatsTest, ShowsPlainTextWithItsLengthAndLines) {
    test::writeFile(folder_ + "/notes.txt", "first line\nsecond\nthird\n");
    ASSERT_TRUE(window_.ShowTextFile(folder_ + "/notes.txt"));
    EXPECT_EQ(window_.textPanel()->toPlainText(), "first line\nsecond\nthird\n");
    EXPECT_EQ(window_.textLength(), 24);
    EXPECT_EQ(window_.textLineCount(), 3);
    EXPECT_TRUE(textPanelShown());
    EXPECT_FALSE(webShown());

    QTextEdit* panel = window_.textPanel();
    EXPECT_EQ(panel->font().family(), "MS Sans Serif");
    EXPECT_EQ(panel->font().pointSize(), 8);
    EXPECT_TRUE(panel->isReadOnly());
    EXPECT_EQ(panel->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(window_.textPanelTag(), 0);
}

TEST_F(TfrmExFormatsTest, ShowsRichTextAsRichText) {
    test::writeFile(folder_ + "/letter.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Dear {\\b Sir}\\par Yours}");
    ASSERT_TRUE(window_.ShowTextFile(folder_ + "/letter.rtf"));
    EXPECT_EQ(window_.textPanel()->toPlainText(), "Dear Sir\nYours");
    EXPECT_EQ(window_.textLineCount(), 2);
    QTextCursor cursor(window_.textPanel()->document());
    cursor.setPosition(7);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(TfrmExFormatsTest, AnUnreadableTextFileFails) {
    EXPECT_FALSE(window_.ShowTextFile(folder_ + "/missing.txt"));
    EXPECT_EQ(window_.textLength(), 0);
}

TEST_F(TfrmExFormatsTest, ShowsAFontSampleInTheFontPanel) {
    test::writeFile(folder_ + "/notes.txt", "text before");
    ASSERT_TRUE(window_.ShowTextFile(folder_ + "/notes.txt"));
    test::writeFile(folder_ + "/font.ttf", test::readFile(kDejaVuSans));
    ASSERT_TRUE(window_.ShowFontFile(folder_ + "/font.ttf", folder_));

    QTextEdit* panel = window_.textPanel();
    EXPECT_EQ(window_.textPanelTag(), TfrmExFormats::kFontPanelTag);
    EXPECT_TRUE(panel->toPlainText().startsWith("DejaVu Sans\n\nabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(panel->font().family(), "DejaVu Sans");
    EXPECT_EQ(panel->font().pointSize(), 24);
    EXPECT_TRUE(panel->isReadOnly());
    EXPECT_EQ(panel->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(panel->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(textPanelShown());

    test::writeFile(folder_ + "/broken.ttf", QByteArray(300, '\0'));
    EXPECT_FALSE(window_.ShowFontFile(folder_ + "/broken.ttf", folder_));
}

TEST_F(TfrmExFormatsTest, AnUninstalledFontStaysRegisteredWhileItsSampleIsShown) {
    test::writeFile(folder_ + "/orviaq.ttf", uninstalledFont());
    ASSERT_FALSE(QFontDatabase::families().contains("Orviaq Sans"));
    ASSERT_TRUE(window_.ShowFontFile(folder_ + "/orviaq.ttf", folder_));
    EXPECT_TRUE(QFontDatabase::families().contains("Orviaq Sans"));
    EXPECT_EQ(QFontInfo(window_.textPanel()->font()).family(), "Orviaq Sans") << "the panel draws in the face";

    window_.hideAll();
    EXPECT_FALSE(QFontDatabase::families().contains("Orviaq Sans"));
    EXPECT_TRUE(window_.textPanel()->toPlainText().isEmpty());
    EXPECT_EQ(window_.textPanelTag(), 0);
    EXPECT_FALSE(textPanelShown());

    ASSERT_TRUE(window_.ShowFontFile(folder_ + "/orviaq.ttf", folder_));
    test::writeFile(folder_ + "/notes.txt", "next file");
    ASSERT_TRUE(window_.ShowTextFile(folder_ + "/notes.txt"));
    EXPECT_FALSE(QFontDatabase::families().contains("Orviaq Sans")) << "the next file replaces the sample";
}

TEST_F(TfrmExFormatsTest, DocumentsGoToTheHtmlView) {
    test::writeFile(folder_ + "/notes.txt", "text before");
    ASSERT_TRUE(window_.ShowTextFile(folder_ + "/notes.txt"));
    EXPECT_FALSE(window_.ShowDocument(folder_ + "/missing.html"));
    EXPECT_TRUE(window_.textPanel()->toPlainText().isEmpty());
    if (DocumentView::CanBeCreated()) {
        test::writeFile(folder_ + "/page.html", "<p>page</p>");
        EXPECT_TRUE(window_.ShowDocument(folder_ + "/page.html"));
        EXPECT_TRUE(webShown());
        EXPECT_FALSE(textPanelShown());
    }
    window_.hideAll();
    EXPECT_FALSE(webShown());
}

TEST_F(TfrmExFormatsTest, TheBackgroundIsAColourOrAGradient) {
    window_.hideAll();
    window_.setBackground(Qt::red, QColor(Qt::blue));
    QImage image = window_.grab().toImage();
    EXPECT_EQ(image.pixelColor(250, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(250, 399).blue(), 255);
    EXPECT_LT(image.pixelColor(250, 399).red(), 5);

    window_.setBackground(Qt::green, QColor(Qt::green));
    image = window_.grab().toImage();
    EXPECT_EQ(image.pixelColor(250, 399), QColor(Qt::green));
    window_.setBackground(Qt::yellow, std::nullopt);
    image = window_.grab().toImage();
    EXPECT_EQ(image.pixelColor(250, 399), QColor(Qt::yellow));
}

}  // namespace
}  // namespace orvia
