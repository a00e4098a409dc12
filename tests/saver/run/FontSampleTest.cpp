#include "saver/run/FontSample.h"

#include "saver/run/RichTextReader.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFontDatabase>
#include <QTextEdit>

namespace orvia {
namespace {

const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

class FontSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder("fonts");
        programFolder_ = test::freshFolder("program");
        fontFile_ = folder_ + "/DejaVuSans.ttf";
        ASSERT_TRUE(QFile::copy(kDejaVuSans, fontFile_));
        panel_.setPlainText("previous file");
    }

    QString folder_;
    QString programFolder_;
    QString fontFile_;
    QTextEdit panel_;
    FontSample sample_;
};

TEST_F(FontSampleTest, WithoutSampleFileTheAlphabetFollowsTheFaceName) {
    panel_.setFont(QFont("Sans", 24));
    EXPECT_EQ(sample_.DisplayFontFile(fontFile_, panel_, programFolder_), "DejaVu Sans");
    EXPECT_EQ(panel_.toPlainText(),
              "DejaVu Sans\n\nabcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n1234567890");
    EXPECT_EQ(panel_.font().family(), "DejaVu Sans");
    EXPECT_EQ(panel_.font().pointSize(), 24) << "the panel keeps its size";
}

TEST_F(FontSampleTest, TheSampleFileFollowsTheFaceName) {
    test::writeFile(programFolder_ + "/ttfres.sdl",
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\par {\\b Sample} line\\par}");
    ASSERT_EQ(sample_.DisplayFontFile(fontFile_, panel_, programFolder_ + "/"), "DejaVu Sans");
    EXPECT_EQ(panel_.toPlainText(), "DejaVu Sans\n\nSample line\n");
}

TEST_F(FontSampleTest, TheShippedSampleIsCleanText) {
    test::writeFile(programFolder_ + "/ttfres.sdl",
                    test::readFile(QStringLiteral(ORVIA_SOURCE_DIR) + "/data/program/ttfres.sdl"));
    ASSERT_EQ(sample_.DisplayFontFile(fontFile_, panel_, programFolder_), "DejaVu Sans");
    const QString text = panel_.toPlainText();
    EXPECT_TRUE(text.startsWith("DejaVu Sans\n")) << text.toStdString();
    for (const char* expected : {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890",
                                 "The quick brown fox jumps over the lazy dog.", "{ } & @ # $ % * / \\"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains("Sample;")) << "the font table is not text";
    EXPECT_FALSE(text.contains("\\fs")) << text.toStdString();
}

TEST_F(FontSampleTest, AFileWithoutAFontGivesNoFaceAndLeavesThePanel) {
    const QString corrupt = folder_ + "/corrupt.ttf";
    test::writeFile(corrupt, QByteArray("\0\1\0\0\0\x0c", 6) + QByteArray(500, 'x'));
    for (const QString& file : {corrupt, folder_ + "/missing.ttf"}) {
        EXPECT_TRUE(sample_.DisplayFontFile(file, panel_, programFolder_).isEmpty()) << file.toStdString();
        EXPECT_EQ(panel_.toPlainText(), "previous file");
    }
}

}  // namespace
}  // namespace orvia
