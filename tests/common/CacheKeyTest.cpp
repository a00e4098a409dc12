#include "common/CacheKey.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace orvia {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

// Keys worked out by hand from the UTF-8 bytes of the name, e.g. for "ab" (61 62):
// hash 97 × 31 + 98 = 3105; padded word 00 00 61 62 read little-endian is 0x62610000,
// so the checksum is 0x6261 xor 0x0000 = 25185.
TEST(CacheKeyTest, NameHashAndChecksum) {
    struct Row {
        const char* name;
        const char* key;
    };
    const Row rows[] = {
        {"", "0F0"},
        {"a", "97F24832"},
        {"ab", "3105F25185"},
        // One whole word 0x64636261: 0x6463 xor 0x6261 = 0x0602.
        {"abcd", "2987074F1538"},
        // The hash wraps at 32 bits and is taken mod 2^27.
        {"/home/anna/Bilder/Urlaub 2009/Strand.jpg", "17042581F60371"},
        // Multi-byte UTF-8: "Ä" is C3 84, "€" is E2 82 AC.
        {"C:\\Fotos\\Ärger €.jpg", "90176500F5299"},
        // Four words 0xBFC3BFC3: their sum wraps to 0xFF0EFF0C, folded 0xFF0E xor 0xFF0C.
        {"ÿÿÿÿÿÿÿÿ", "39878368F2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(CacheKey(QString::fromUtf8(row.name), 0)), row.key);
    }
}

// The date is written with 5 decimals and at most 10 significant digits, then loses its
// first two characters and its point.
TEST(CacheKeyTest, DatePartSitsBetweenHashAndChecksum) {
    struct Row {
        double dateTime;
        const char* key;
    };
    const Row rows[] = {
        {39876.53125, "9787653125F24832"},   {45000.5, "9700050000F24832"},  {39876.123456, "9787612346F24832"},
        {123456.78906, "97345678910F24832"}, {1.123456789, "9712346F24832"}, {-5.25, "9725000F24832"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dateTime);
        EXPECT_EQ(text(CacheKey("a", row.dateTime)), row.key);
    }
}

TEST(CacheKeyTest, DatePartUsesTheLocaleDecimalPoint) {
    QLocale::setDefault(QLocale(QLocale::German));
    const QString key = CacheKey("a", 39876.53125);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(text(key), "97876,53125F24832");
}

TEST(CacheKeyTest, UnwritableDateGivesNoDatePart) {
    EXPECT_EQ(text(CacheKey("a", std::numeric_limits<double>::quiet_NaN())), "97F24832");
    EXPECT_EQ(text(CacheKey("a", std::numeric_limits<double>::infinity())), "97F24832");
}

}  // namespace
}  // namespace orvia
