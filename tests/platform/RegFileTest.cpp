/*
 * Tests the .reg text import and export over a RegistryStore kept in a fresh folder. Import
 * applies key deletions, value deletions, plain and hex(1) string values and continued hex lines.
 * It reports each unsupported line by its number and carries on with the rest. Exporting,
 * importing into a second store and exporting again must give the same text. Further cases read
 * UTF-16 input with a byte order mark and turn a lone surrogate into U+FFFD so that the value
 * still round-trips.
 */
#include "platform/RegFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QStringEncoder>

namespace orvia {
namespace {

using namespace Qt::StringLiterals;

constexpr auto HKCU = RegistryRoot::CurrentUser;

class RegFileTest : public ::testing::Test {
protected:
    // Each test gets its own store file in a fresh folder, so no values carry over between tests.
    RegistryStore store{test::freshFolder("regfile") + "/registry.db"};
};

TEST_F(RegFileTest, ImportAppliesValuesDeletionsAndReportsBadLines) {
    store.writeString(HKCU, "Old\\Sub", "x", "1");
    store.writeString(HKCU, "Keep", "gone", "1");
    const QByteArray text =
        "Windows Registry Editor Version 5.00\n\n"
        "[-HKEY_CURRENT_USER\\Old]\n"
        "[HKEY_CURRENT_USER\\Keep]\n"
        "\"gone\"=-\n"
        "@=\"default\"\n"
        "\"Multi\"=hex(1):61,00,0a,00,62,00,00,00\n"
        "\"Wrapped\"=hex(1):61,00,\\\n"
        "  62,00,00,00\n"
        "\"Binary\"=hex:01,02\n"
        "[HKEY_SOMEWHERE\\X]\n";

    const RegImportResult result = ImportRegText(store, text);
    EXPECT_FALSE(store.keyExists(HKCU, "Old"));
    EXPECT_FALSE(store.readValue(HKCU, "Keep", "gone"));
    EXPECT_EQ(store.readValue(HKCU, "Keep", "")->text, "default");
    // hex(1) bytes are read as UTF-16LE: 61,00 0a,00 62,00 give a, newline and b, and the closing
    // 00,00 is dropped.
    EXPECT_EQ(store.readValue(HKCU, "Keep", "Multi")->text, "a\nb");
    // A trailing backslash continues the hex list on the next line, so the two halves join into
    // 61,00,62,00,00,00, which reads "ab".
    EXPECT_EQ(store.readValue(HKCU, "Keep", "Wrapped")->text, "ab");
    ASSERT_EQ(result.errors.size(), 2);
    EXPECT_EQ(result.errors[0], "line 10: unsupported value type");
    EXPECT_TRUE(result.errors[1].startsWith("line 11: unknown root"));
}

TEST_F(RegFileTest, ExportAndImportRoundTripEveryKindOfText) {
    store.writeString(HKCU, "K", "", "unnamed");
    store.writeString(HKCU, "K", "Quotes", "say \"hi\" \\ bye");
    store.writeString(HKCU, "K", "Lines", "one\r\ntwo");
    // A CR LF followed by two NUL characters must come back unchanged through export and import.
    store.writeString(HKCU, "K", "Padded", QStringLiteral("line\r\n") + QChar(0) + QChar(0));
    store.writeString(HKCU, "K", "Unicode", "Fotos für Ärger ✓");
    store.writeInteger(HKCU, "K", "Number", 42);
    const QString exported = ExportRegText(store, std::nullopt);

    RegistryStore copy(test::freshFolder("copy") + "/registry.db");
    EXPECT_TRUE(ImportRegText(copy, exported.toUtf8()).errors.isEmpty());
    // Exporting the copy must give the very same text, so nothing exported is lost or written
    // differently on the way back.
    EXPECT_EQ(ExportRegText(copy, std::nullopt), exported);
    EXPECT_EQ(copy.readValue(HKCU, "K", "Lines")->text, "one\r\ntwo");
    EXPECT_EQ(copy.readValue(HKCU, "K", "Padded")->text, QStringLiteral("line\r\n") + QChar(0) + QChar(0));
}

TEST_F(RegFileTest, ImportReadsUtf16WithByteOrderMark) {
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray text =
        toUtf16(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                               "[HKEY_CURRENT_USER\\K]\r\n\"Name\"=\"Wert ü\"\r\n"));
    EXPECT_TRUE(ImportRegText(store, text).errors.isEmpty());
    // The name is looked up in lower case, so the lookup ignores case.
    EXPECT_EQ(store.readValue(HKCU, "K", "name")->text, "Wert ü");
}

// A lone surrogate in UTF-16 text (a damaged file, or hex bytes of a string value) reads
// as U+FFFD, as bad UTF-8 does, so the value exports and imports again unchanged; a
// surrogate pair stays.
TEST_F(RegFileTest, ImportReadsALoneUtf16SurrogateAsAReplacementCharacter) {
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The encoder writes the byte order mark at its first use, so the parts go in order.
    QByteArray text = toUtf16(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"File\"=\""_s);
    text += toUtf16(u"x"_s) + QByteArray("\xF5\xDC", 2);  // a low surrogate without its high half
    // The emoji is a surrogate pair and must stay whole. The Hex value gives the same lone
    // surrogate as hex(1) bytes f5,dc.
    text += toUtf16(u"\U0001F600\"\r\n\"Hex\"=hex(1):61,00,f5,dc,00,00\r\n"_s);
    const QStringList errors = ImportRegText(store, text).errors;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(store.readValue(HKCU, "K", "File")->text, u"x\uFFFD\U0001F600"_s);
    EXPECT_EQ(store.readValue(HKCU, "K", "Hex")->text, u"a\uFFFD"_s);

    // The replacement character exports as ordinary text, so an export of the copy matches this
    // one.
    const QString exported = ExportRegText(store, std::nullopt);
    RegistryStore copy(test::freshFolder("copy") + "/registry.db");
    EXPECT_TRUE(ImportRegText(copy, exported.toUtf8()).errors.isEmpty());
    EXPECT_EQ(ExportRegText(copy, std::nullopt), exported);
}

}  // namespace
}  // namespace orvia
