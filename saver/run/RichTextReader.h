#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVector>

class QTextDocument;

namespace orvia {

// Reads text files into a QTextDocument: rich text (RTF, which Qt cannot read) with its
// paragraphs, bold, italic, underline and font sizes, anything else as plain text.
// Fonts, colours, pictures and layout of RTF are left out: the panel shows the text.
class RichTextReader {
public:
    // Whether `bytes` are RTF: they start with "{\rtf".
    static bool IsRichText(const QByteArray& bytes);

    // Replaces the content of `document` with the text of `bytes`.
    static void Read(const QByteArray& bytes, QTextDocument& document);
    // The same for a file; false when it cannot be read.
    static bool ReadFile(const QString& fileName, QTextDocument& document);

    // Plain text as a Windows program would have saved it: UTF-8 or UTF-16 with a byte
    // order mark, else UTF-8 when it is valid UTF-8, else Windows-1252.
    static QString DecodePlainText(const QByteArray& bytes);

private:
    // What a group sets; a group starts with a copy of its parent's state.
    struct GroupState {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int fontSizeHalfPoints = 0;  // 0: the document's default size
        int unicodeSkip = 1;         // characters that stand in for a \u character
        bool skipped = false;        // inside a destination whose text is not shown
    };

    RichTextReader(const QByteArray& rtf, QTextDocument& document);

    void parse();
    void openGroup();
    void closeGroup();
    void readControl();
    void readControlWord();
    void readControlSymbol(char symbol);
    void applyControlWord(const QByteArray& word, bool hasParameter, int parameter);
    bool applyFormatting(const QByteArray& word, bool hasParameter, int parameter);
    bool applySpecialCharacter(const QByteArray& word);
    void skipBinary(int length);

    void addCharacter(QChar character);
    void addText(const QString& text);
    void endParagraph();
    void flush();
    QTextCharFormat currentFormat() const;

    const QByteArray& rtf_;
    qsizetype position_ = 0;
    QTextCursor cursor_;
    QVector<GroupState> groups_;
    GroupState state_;
    int charactersToSkip_ = 0;  // left of the stand-ins after the last \u
    QString pending_;           // text in the current format not yet written
};

}  // namespace orvia
