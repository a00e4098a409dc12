#include "saver/run/RichTextReader.h"

#include "common/TextRoutines.h"
#include "platform/FileNameBytes.h"
#include "saver/run/RunLog.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>
#include <cerrno>
#include <cstring>

namespace orvia {

namespace {

// Groups whose content is data about the document rather than its text.
bool isSkippedDestination(const QByteArray& word) {
    static const QList<QByteArray> kDestinations{"fonttbl",
                                                 "colortbl",
                                                 "stylesheet",
                                                 "info",
                                                 "pict",
                                                 "object",
                                                 "header",
                                                 "headerl",
                                                 "headerr",
                                                 "headerf",
                                                 "footer",
                                                 "footerl",
                                                 "footerr",
                                                 "footerf",
                                                 "footnote",
                                                 "listtable",
                                                 "listoverridetable",
                                                 "revtbl",
                                                 "rsidtbl",
                                                 "filetbl",
                                                 "generator",
                                                 "themedata",
                                                 "colorschememapping",
                                                 "latentstyles",
                                                 "datastore",
                                                 "xmlnstbl",
                                                 "fldinst",
                                                 "annotation",
                                                 "xe",
                                                 "tc",
                                                 "private",
                                                 "nonshppict",
                                                 "shppict",
                                                 "bkmkstart",
                                                 "bkmkend"};
    // Such a word marks its whole group skipped; the mark goes when closeGroup restores the
    // parent's state.
    return kDestinations.contains(word);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Group depth beyond which further groups are read as if they were not there; real
// documents stay far below, and a damaged file must not grow the stack without end.
constexpr qsizetype kMaxGroupDepth = 1000;

}  // namespace

bool RichTextReader::IsRichText(const QByteArray& bytes) {
    return bytes.startsWith("{\\rtf");
}

QString RichTextReader::DecodePlainText(const QByteArray& bytes) {
    // Taken when Qt recognises the encoding from the start of the data, such as a byte order mark.
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);  // drops the byte order mark
        return decoder(bytes);
    }
    return DecodeUtf8OrWindows1252(bytes);
}

void RichTextReader::Read(const QByteArray& bytes, QTextDocument& document) {
    if (!IsRichText(bytes)) {
        document.setPlainText(DecodePlainText(bytes));
        return;
    }
    // The reader's cursor starts at the beginning of the now empty document.
    document.clear();
    RichTextReader reader(bytes, document);
    reader.parse();
}

bool RichTextReader::ReadFile(const QString& fileName, QTextDocument& document) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly)) {
        qCInfo(lcRichText) << "Cannot read" << fileName << std::strerror(errno);
        return false;
    }
    Read(file.readAll(), document);
    return true;
}

RichTextReader::RichTextReader(const QByteArray& rtf, QTextDocument& document) : rtf_(rtf), cursor_(&document) {}

void RichTextReader::parse() {
    while (position_ < rtf_.size()) {
        const char c = rtf_[position_++];
        switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': readControl(); break;
        case '\r':
        case '\n': break;  // line breaks of the file are not breaks of the text
        // Each other byte is one character of the Windows-1252 code page, so bytes above 127
        // become the matching Unicode characters.
        default: addCharacter(Windows1252Character(uchar(c))); break;
        }
    }
    flush();
}

void RichTextReader::openGroup() {
    flush();
    charactersToSkip_ = 0;
    // The stack holds at most kMaxGroupDepth states; deeper braces push nothing.
    if (groups_.size() < kMaxGroupDepth) {
        groups_.append(state_);
    }
}

void RichTextReader::closeGroup() {
    flush();
    charactersToSkip_ = 0;
    if (!groups_.isEmpty()) {  // a stray "}" of a damaged file closes nothing
        state_ = groups_.takeLast();
    }
}

void RichTextReader::readControl() {
    // A backslash as the last byte is ignored.
    if (position_ >= rtf_.size()) {
        return;
    }
    if (isLetter(rtf_[position_])) {
        readControlWord();
    } else {
        // A non-letter after a backslash is a one-character symbol, consumed here.
        readControlSymbol(rtf_[position_++]);
    }
}

// A control word is letters, an optional signed number, and an optional blank that
// belongs to it.
void RichTextReader::readControlWord() {
    const qsizetype wordStart = position_;
    while (position_ < rtf_.size() && isLetter(rtf_[position_])) {
        ++position_;
    }
    const QByteArray word = rtf_.mid(wordStart, position_ - wordStart);
    const qsizetype numberStart = position_;
    if (position_ < rtf_.size() && rtf_[position_] == '-') {
        ++position_;
    }
    // The number is at most ten bytes, its minus sign included, so with "-" at most nine digits
    // are read.
    while (position_ < rtf_.size() && isDigit(rtf_[position_]) && position_ - numberStart < 10) {
        ++position_;
    }
    bool hasParameter = false;
    // An empty number, as in \b, fails toInt and leaves hasParameter false; so does a value beyond
    // the range of int.
    const int parameter = rtf_.mid(numberStart, position_ - numberStart).toInt(&hasParameter);
    // Example: "\fs24 Text" gives word "fs" and parameter 24, and the blank is eaten so the text
    // starts at "T".
    if (position_ < rtf_.size() && rtf_[position_] == ' ') {
        ++position_;
    }
    applyControlWord(word, hasParameter, parameter);
}

void RichTextReader::readControlSymbol(char symbol) {
    switch (symbol) {
    case '\'': {
        const QByteArray hex = rtf_.mid(position_, 2);
        // A \' without two hex digits is dropped, and the bytes after it are read as text.
        if (hex.size() == 2 && isHexDigit(hex[0]) && isHexDigit(hex[1])) {
            position_ += 2;
            addCharacter(Windows1252Character(uchar(hex.toUInt(nullptr, 16))));
        }
        break;
    }
    // \* marks the group as a destination to skip, whatever word follows.
    case '*': state_.skipped = true; break;
    case '~': addCharacter(QChar(0x00A0)); break;
    case '-': addCharacter(QChar(0x00AD)); break;
    case '_': addCharacter(QChar(0x2011)); break;
    case '\\':
    case '{':
    case '}': addCharacter(QLatin1Char(symbol)); break;
    case '\r':
    case '\n': endParagraph(); break;  // a backslash before a line break is \par
    default: break;
    }
}

void RichTextReader::applyControlWord(const QByteArray& word, bool hasParameter, int parameter) {
    if (isSkippedDestination(word)) {
        state_.skipped = true;
    } else if (word == "u" && hasParameter) {
        // Characters above 32767 are written as negative numbers.
        addCharacter(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
        charactersToSkip_ = state_.unicodeSkip;
    } else if (word == "uc" && hasParameter) {
        state_.unicodeSkip = qMax(0, parameter);
    } else if (word == "bin" && hasParameter) {
        skipBinary(parameter);
    } else if (!applyFormatting(word, hasParameter, parameter)) {
        // Control words known nowhere are ignored.
        applySpecialCharacter(word);
    }
}

bool RichTextReader::applyFormatting(const QByteArray& word, bool hasParameter, int parameter) {
    const bool on = !hasParameter || parameter != 0;
    GroupState next = state_;
    if (word == "b") {
        next.bold = on;
    } else if (word == "i") {
        next.italic = on;
    } else if (word == "ul") {
        next.underline = on;
    } else if (word == "ulnone") {
        next.underline = false;
    } else if (word == "fs") {
        // Half points: 24 gives a 12-point font. The bound keeps the size at most 1638 points, and
        // \fs alone means the default size.
        next.fontSizeHalfPoints = hasParameter ? qBound(0, parameter, 3276) : 0;
    } else if (word == "plain") {
        next.bold = next.italic = next.underline = false;
        next.fontSizeHalfPoints = 0;
    } else {
        return false;
    }
    // Written before the change, so text read so far keeps the old format.
    flush();
    state_ = next;
    return true;
}

bool RichTextReader::applySpecialCharacter(const QByteArray& word) {
    static const QList<std::pair<QByteArray, char16_t>> kCharacters{
        {"tab", u'\t'},        {"cell", u'\t'},       {"line", 0x2028},    {"emdash", 0x2014},
        {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}};
    // Rows, sections and pages all become paragraph breaks; \cell becomes a tab.
    if (word == "par" || word == "row" || word == "sect" || word == "page") {
        endParagraph();
        return true;
    }
    for (const auto& [name, character] : kCharacters) {
        if (word == name) {
            addCharacter(QChar(character));
            return true;
        }
    }
    return false;
}

// \binN is followed by N bytes of data that may hold anything, braces included.
void RichTextReader::skipBinary(int length) {
    // Clamped to the end of the data; a negative length skips nothing.
    position_ = qMin(rtf_.size(), position_ + qMax(0, length));
}

void RichTextReader::addCharacter(QChar character) {
    if (charactersToSkip_ > 0) {
        --charactersToSkip_;
        return;
    }
    if (!state_.skipped) {
        pending_.append(character);
    }
}

void RichTextReader::endParagraph() {
    charactersToSkip_ = 0;
    // A paragraph mark inside a skipped destination adds no empty line.
    if (!state_.skipped) {
        flush();
        cursor_.insertBlock();
    }
}

void RichTextReader::flush() {
    if (!pending_.isEmpty()) {
        cursor_.insertText(pending_, currentFormat());
        pending_.clear();
    }
}

QTextCharFormat RichTextReader::currentFormat() const {
    QTextCharFormat format;
    format.setFontWeight(state_.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state_.italic);
    format.setFontUnderline(state_.underline);
    // Size 0 leaves the size unset, so the document's default applies.
    if (state_.fontSizeHalfPoints > 0) {
        format.setFontPointSize(state_.fontSizeHalfPoints / 2.0);
    }
    return format;
}

}  // namespace orvia
