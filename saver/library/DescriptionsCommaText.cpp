#include "saver/library/DescriptionsCommaText.h"

namespace orvia {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

bool isBlankOrControl(QChar c) {
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString& line) {
    for (const QChar c : line) {
        if (isBlankOrControl(c) || c == kComma || c == kQuote) {
            return true;
        }
    }
    return false;
}

QString quoted(const QString& line) {
    QString escaped = line;
    escaped.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + escaped + kQuote;
}

// Reads a quoted part starting at the opening quote at `pos`; a doubled quote
// inside stands for one quote. A missing closing quote takes the rest of the text.
QString readQuoted(const QString& text, qsizetype& pos) {
    QString part;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                part += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        part += text[pos++];
    }
    return part;
}

QString readPlain(const QString& text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < text.size() && !isBlankOrControl(text[pos]) && text[pos] != kComma) {
        ++pos;
    }
    return text.mid(start, pos - start);
}

void skipBlanks(const QString& text, qsizetype& pos) {
    while (pos < text.size() && isBlankOrControl(text[pos])) {
        ++pos;
    }
}

}  // namespace

QString DescriptionLinesToCommaText(const QStringList& lines) {
    if (lines.size() == 1 && lines.front().isEmpty()) {
        return QStringLiteral("\"\"");
    }
    QStringList parts;
    parts.reserve(lines.size());
    for (const QString& line : lines) {
        parts << (needsQuotes(line) ? quoted(line) : line);
    }
    return parts.join(kComma);
}

QStringList CommaTextToDescriptionLines(const QString& text) {
    QStringList lines;
    qsizetype pos = 0;
    skipBlanks(text, pos);
    while (pos < text.size()) {
        lines << (text[pos] == kQuote ? readQuoted(text, pos) : readPlain(text, pos));
        skipBlanks(text, pos);
        if (pos < text.size() && text[pos] == kComma) {
            if (pos + 1 == text.size()) {
                lines << QString();
            }
            ++pos;
            skipBlanks(text, pos);
        }
    }
    return lines;
}

}  // namespace orvia
