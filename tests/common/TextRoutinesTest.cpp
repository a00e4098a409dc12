#include "common/TextRoutines.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <cmath>
#include <limits>

namespace orvia {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

// Switches the default locale for one test and back to the C locale of the test main.
class DefaultLocale {
public:
    explicit DefaultLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;
};

TEST(TextRoutinesTest, FileSizeTextChoosesTheUnitByDigitCount) {
    struct Row {
        qint64 bytes;
        int digitsFactor;
        const char* expected;
    };
    const Row rows[] = {
        {999, 1, "999 bytes"},
        {1000, 1, "1 KB"},
        {1536, 1, "2 KB"},
        {0, 0, "0 KB"},
        {123456, 2, "123,456 bytes"},
        {1234567, 2, "1206 KB"},
        {1234567, 3, "1,234,567 bytes"},
        {1048575, 1, "1024 KB"},
        {1048576, 1, "1.00 MB"},
        {2500000, 1, "2.38 MB"},
        {10485247, 1, "10.00 MB"},
        {10485248, 1, "10 MB"},
        {20971520, 1, "20 MB"},
        {20971520, 2, "20480 KB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.bytes) + " factor " + std::to_string(row.digitsFactor));
        EXPECT_EQ(text(FileSizeText(row.bytes, row.digitsFactor)), row.expected);
    }
}

TEST(TextRoutinesTest, FileSizeTextUsesTheLocaleDecimalPointForMegabytes) {
    const DefaultLocale german(QLocale::German);
    EXPECT_EQ(text(FileSizeText(2500000, 1)), "2,38 MB");
    EXPECT_EQ(text(FileSizeText(123456, 2)), "123,456 bytes");
}

TEST(TextRoutinesTest, DateTimeTextShowsShortDateHoursAndMinutes) {
    const TDateTime afternoon = DateTimeFromQt(QDateTime(QDate(2009, 3, 1), QTime(14, 5, 59)));
    EXPECT_EQ(text(DateTimeText(afternoon)), "1 Mar 2009 14:05");
    {
        const DefaultLocale german(QLocale::German);
        EXPECT_EQ(text(DateTimeText(afternoon)), "01.03.09 14:05");
    }
    for (const double invalid : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e7}) {
        EXPECT_EQ(DateTimeText(invalid), QDateTime().toString()) << invalid;
    }
}

TEST(TextRoutinesTest, TextBeforeAndAfterSplitAtTheFirstMarkerIgnoringCase) {
    EXPECT_EQ(text(TextBefore("Name=Value=More", "=", true)), "Name");
    EXPECT_EQ(text(TextAfter("Name=Value=More", "=", true)), "Value=More");
    EXPECT_EQ(text(TextBefore("Holiday AND Beach", "and", true)), "Holiday ");
    EXPECT_EQ(text(TextAfter("Holiday AND Beach", "and", true)), " Beach");

    EXPECT_EQ(text(TextBefore("no marker", "|", true)), "");
    EXPECT_EQ(text(TextBefore("no marker", "|", false)), "no marker");
    EXPECT_EQ(text(TextAfter("no marker", "|", true)), "");
    EXPECT_EQ(text(TextAfter("no marker", "|", false)), "no marker");
}

TEST(TextRoutinesTest, TrimCharsRemovesTheSetFromTheChosenEnds) {
    struct Row {
        const char* text;
        const char* set;
        bool left;
        bool right;
        const char* expected;
    };
    const Row rows[] = {
        {"\"'quoted'\"", "\"'", true, true, "quoted"},
        {"--a-b--", "-", true, false, "a-b--"},
        {"--a-b--", "-", false, true, "--a-b"},
        {"--a-b--", "-", false, false, "--a-b--"},
        {"----", "-", true, true, ""},
        {"abc", "", true, true, "abc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(text(TrimChars(row.text, row.set, row.left, row.right)), row.expected);
    }
}

TEST(TextRoutinesTest, ReplaceRoutines) {
    EXPECT_EQ(text(ReplaceAll("a.JPG a.jpg", ".jpg", ".png", true)), "a.JPG a.png");
    EXPECT_EQ(text(ReplaceAll("a.JPG a.jpg", ".jpg", ".png", false)), "a.png a.png");
    EXPECT_EQ(text(ReplaceAll("aaa", "a", "aa", true)), "aaaaaa");
    EXPECT_EQ(text(ReplaceAll("abc", "", "x", true)), "abc");
    EXPECT_EQ(text(ReplaceChar("C:\\Pics\\a.jpg", '\\', '/')), "C:/Pics/a.jpg");
    EXPECT_EQ(text(BoolText(true)), "True");
    EXPECT_EQ(text(BoolText(false)), "False");
}

TEST(TextRoutinesTest, PercentOfRoundsHalvesToEven) {
    struct Row {
        int value;
        int percent;
        int expected;
    };
    const Row rows[] = {
        {5, 50, 2},
        {7, 50, 4},
        {200, 25, 50},
        {3, 33, 1},
        {99, 51, 50},
        {-5, 50, -2},
        {-7, 50, -4},
        {-3, 33, -1},
        {-99, 51, -50},
        {0, 75, 0},
        {30'000'000, 100, 30'000'000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " x " + std::to_string(row.percent) + "%");
        EXPECT_EQ(PercentOf(row.value, row.percent), row.expected);
    }
}

TEST(TextRoutinesTest, PercentRatioTruncatesWholePercent) {
    EXPECT_EQ(PercentRatio(5, 0), 0);
    EXPECT_EQ(PercentRatio(29, 100), 29);
    EXPECT_EQ(PercentRatio(2, 3), 66);
    EXPECT_EQ(PercentRatio(150, 100), 150);
    EXPECT_EQ(PercentRatio(3'000'000'000LL, 6'000'000'000LL), 50);
}

TEST(TextRoutinesTest, CeilIntAddsOneForAnyFraction) {
    EXPECT_EQ(CeilInt(2.0), 2);
    EXPECT_EQ(CeilInt(2.000001), 3);
    EXPECT_EQ(CeilInt(0.0), 0);
    EXPECT_EQ(CeilInt(-2.0), -2);
    EXPECT_EQ(CeilInt(-2.5), -1);
}

TEST(TextRoutinesTest, StrToIntRangeFallsBackAndClamps) {
    EXPECT_EQ(StrToIntRange("50", 0, 100, 7), 50);
    EXPECT_EQ(StrToIntRange("-3", -10, 10, 7), -3);
    EXPECT_EQ(StrToIntRange("150", 0, 100, 7), 100);
    EXPECT_EQ(StrToIntRange("-1", 0, 100, 7), 0);
    EXPECT_EQ(StrToIntRange("abc", 0, 100, 7), 7);
    EXPECT_EQ(StrToIntRange("", 0, 100, 7), 7);
    EXPECT_EQ(StrToIntRange("12.5", 0, 100, 7), 7);
    EXPECT_EQ(StrToIntRange("abc", 0, 100, 500), 100);
}

TEST(TextRoutinesTest, ScaleForDPIKeepsValuesAtStandardDensity) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    if (screen->logicalDotsPerInch() != 96) {
        GTEST_SKIP() << "the test screen does not have 96 dots per inch";
    }
    EXPECT_EQ(ScaleForDPI(50), 50);
    EXPECT_EQ(ScaleForDPI(95), 95);
}

TEST(TextRoutinesTest, IncWrapStartsAgainAfterMax) {
    int counter = 2;
    IncWrap(counter, 3);
    EXPECT_EQ(counter, 3);
    IncWrap(counter, 3);
    EXPECT_EQ(counter, 0);
}

TEST(TextRoutinesTest, SetFontAttributesSetsExactlyTheGivenStyles) {
    QFont font("Sans", 20);
    font.setBold(true);
    font.setStrikeOut(true);
    SetFontAttributes(font, 12, "Serif", false, true, false);
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_EQ(text(font.family()), "Serif");
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.strikeOut());

    SetFontAttributes(font, 9, "Sans", true, false, true);
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.bold());
}

// Widths come from the font of the test application, so each expected result is given
// as the text whose width is the limit.
class FitToWidthTest : public ::testing::Test {
protected:
    int width(const QString& value) const { return metrics_.horizontalAdvance(value); }

    QFontMetrics metrics_{QApplication::font()};
};

TEST_F(FitToWidthTest, TextThatFitsStaysWhole) {
    EXPECT_EQ(text(FitTextToWidth(metrics_, "Holiday", width("Holiday"))), "Holiday");
    EXPECT_EQ(text(FitPathToWidth(metrics_, "/home/a.jpg", width("/home/a.jpg"))), "/home/a.jpg");
}

TEST_F(FitToWidthTest, TextIsCutAtTheEndBeforeTrailingPunctuation) {
    EXPECT_EQ(text(FitTextToWidth(metrics_, "Holiday at the beach", width("Holiday at..."))), "Holiday at...");
    EXPECT_EQ(text(FitTextToWidth(metrics_, "Hello, world", width("Hello, ..."))), "Hello...");
    EXPECT_EQ(text(FitTextToWidth(metrics_, "Mr. Smith", width("Mr. ..."))), "Mr...");
    EXPECT_EQ(text(FitTextToWidth(metrics_, "Holiday", 0)), "...");
}

TEST_F(FitToWidthTest, PathGivesUpLeadingFoldersAfterTheRoot) {
    const char* path = "/home/user/pictures/a.jpg";
    EXPECT_EQ(text(FitPathToWidth(metrics_, path, width("/.../user/pictures/a.jpg"))), "/.../user/pictures/a.jpg");
    EXPECT_EQ(text(FitPathToWidth(metrics_, path, width("/.../pictures/a.jpg"))), "/.../pictures/a.jpg");
    EXPECT_EQ(text(FitPathToWidth(metrics_, path, width("/.../a.jpg"))), "/.../a.jpg");

    EXPECT_EQ(text(FitPathToWidth(metrics_, "C:\\Data\\Pics\\a.jpg", width("C:\\...\\Pics\\a.jpg"))),
              "C:\\...\\Pics\\a.jpg");
    EXPECT_EQ(text(FitPathToWidth(metrics_, "Data/Pics/a.jpg", width(".../Pics/a.jpg"))), ".../Pics/a.jpg");
}

TEST_F(FitToWidthTest, PathStillTooWideIsCutWithoutTrimming) {
    EXPECT_EQ(text(FitPathToWidth(metrics_, "/home/photographs.jpg", width("/.../photo..."))), "/.../photo...");
    EXPECT_EQ(text(FitPathToWidth(metrics_, "/home/ab, cdefgh.jpg", width("/.../ab, ..."))), "/.../ab, ...");
}

}  // namespace
}  // namespace orvia
