#include "saver/run/RichTextReader.h"

#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace orvia {
namespace {

// The text as read, paragraphs ending in "\n"; unlike toPlainText() it keeps
// non-breaking spaces and line separators.
QString textOf(const QByteArray& bytes) {
    QTextDocument document;
    RichTextReader::Read(bytes, document);
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The format of the character at `index`.
QTextCharFormat formatAt(QTextDocument& document, int index) {
    QTextCursor cursor(&document);
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

TEST(RichTextReader, ReadsTextAndBoldAndSkipsTheFontTable) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}\n"
        "\\uc1 Caf\\'e9 {\\b bold} \\u8364? end\\par\nsecond}";
    QTextDocument document;
    RichTextReader::Read(rtf, document);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8("Café bold € end\nsecond"));

    const int boldStart = int(document.toPlainText().indexOf("bold"));
    for (int i = 0; i < document.characterCount() - 1; ++i) {
        const bool inBold = i >= boldStart && i < boldStart + 4;
        EXPECT_EQ(formatAt(document, i).fontWeight() == QFont::Bold, inBold) << "character " << i;
    }
}

TEST(RichTextReader, ControlWordsAndSymbols) {
    const std::pair<QByteArray, QString> cases[] = {
        {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"{\\rtf1 a\\~b\\-c\\_d}", QString::fromUtf8("a\u00A0b\u00ADc\u2011d")},
        {"{\\rtf1 a\\tab b\\line c}", QString::fromUtf8("a\tb\u2028c")},
        {"{\\rtf1 \\'80\\'93x\\'94 \\'e9}", QString::fromUtf8("€“x” é")},
        {"{\\rtf1 \\uc0\\u8364 x}", QString::fromUtf8("€x")},
        {"{\\rtf1 \\uc2\\u8364 abc}", QString::fromUtf8("€c")},
        {"{\\rtf1 \\u8364\\'80x}", QString::fromUtf8("€x")},
        {"{\\rtf1 {\\uc3 a}\\u8364 bc}", QString::fromUtf8("a€c")},
        {"{\\rtf1 \\u-3913?}", QString(QChar(char16_t(61623)))},
        {"{\\rtf1 a{\\*\\unknowndest hidden {nested}}b}", "ab"},
        {"{\\rtf1 a{\\pict\\bin4 }{}}}c}", "ac"},
        {"{\\rtf1 a{\\info{\\title T}{\\author A}}{\\colortbl;\\red255;}{\\stylesheet{\\s0 Normal;}}b}", "ab"},
        {"{\\rtf1 line one\r\nstill one}", "line onestill one"},
        {"{\\rtf1 \\lquote q\\rquote  \\ldblquote d\\rdblquote \\emdash}", QString::fromUtf8("‘q’ “d”—")},
    };
    for (const auto& [rtf, text] : cases) {
        EXPECT_EQ(textOf(rtf), text) << rtf.toStdString();
    }
}

TEST(RichTextReader, FormattingTurnsOffAndGroupsRestoreIt) {
    QTextDocument document;
    RichTextReader::Read("{\\rtf1 \\b\\i\\ul A\\b0 B\\i0 C\\ul0 D{\\fs30\\b E}F\\b\\fs20 G\\plain H}", document);
    ASSERT_EQ(document.toPlainText(), "ABCDEFGH");
    struct Expected {
        bool bold, italic, underline;
        double pointSize;  // 0: the document's default
    };
    const Expected expected[] = {{true, true, true, 0},    {false, true, true, 0},   {false, false, true, 0},
                                 {false, false, false, 0}, {true, false, false, 15}, {false, false, false, 0},
                                 {true, false, false, 10}, {false, false, false, 0}};
    for (int i = 0; i < 8; ++i) {
        const QTextCharFormat format = formatAt(document, i);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, expected[i].bold) << i;
        EXPECT_EQ(format.fontItalic(), expected[i].italic) << i;
        EXPECT_EQ(format.fontUnderline(), expected[i].underline) << i;
        EXPECT_EQ(format.fontPointSize(), expected[i].pointSize) << i;
    }
}

TEST(RichTextReader, DamagedRichTextDoesNotBreakTheReader) {
    const QByteArray cases[] = {
        "{\\rtf1 {\\b unclosed",
        "{\\rtf1 a}}}}}b{{",
        "{\\rtf1 end\\",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\'zz",
        "{\\rtf1 \\u",
        "{\\rtf1 \\u99999999999999 x",
        "{\\rtf1 \\bin999999 x",
        "{\\rtf1 \\fs-5 x\\fs99999999 y",
        "{\\rtf" + QByteArray(200000, '{') + "deep" + QByteArray(5, '}'),
    };
    for (const QByteArray& rtf : cases) {
        QTextDocument document;
        RichTextReader::Read(rtf, document);
        SUCCEED() << rtf.left(40).toStdString();
    }
    EXPECT_EQ(textOf("{\\rtf1 a}}}}}b{{"), "ab");
    EXPECT_EQ(textOf("{\\rtf" + QByteArray(200000, '{') + "deep" + QByteArray(5, '}')), "deep");
}

TEST(RichTextReader, AnythingElseIsPlainText) {
    EXPECT_FALSE(RichTextReader::IsRichText(" {\\rtf1 x}"));
    EXPECT_TRUE(RichTextReader::IsRichText("{\\rtf1 x}"));
    EXPECT_EQ(textOf("plain {\\rtf1 \\b x}\nnext"), "plain {\\rtf1 \\b x}\nnext");

    const std::pair<QByteArray, QString> encodings[] = {
        {"caf\xc3\xa9", QString::fromUtf8("café")},
        {"caf\xe9 \x80", QString::fromUtf8("café €")},
        {"\xef\xbb\xbf"
         "caf\xc3\xa9",
         QString::fromUtf8("café")},
        {QByteArray("\xff\xfe"
                    "c\0a\0f\0\xe9\0",
                    10),
         QString::fromUtf8("café")},
    };
    for (const auto& [bytes, text] : encodings) {
        EXPECT_EQ(RichTextReader::DecodePlainText(bytes), text) << bytes.toHex().toStdString();
    }
}

TEST(RichTextReader, ReadFileFailsForAMissingFile) {
    QTextDocument document;
    document.setPlainText("before");
    EXPECT_FALSE(RichTextReader::ReadFile("/nonexistent/file.rtf", document));
}

}  // namespace
}  // namespace orvia
