#include "common/PathRoutines.h"

#include "platform/FileNameBytes.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace orvia {

namespace {

constexpr QChar kNativeSeparator = u'/';

bool isEitherSeparator(QChar character) {
    return character == u'/' || character == u'\\';
}

bool isSeparatorOf(const QString& path, QChar character) {
    return character == kNativeSeparator || (character == u'\\' && IsWindowsPath(path));
}

bool endsWithSeparator(const QString& text) {
    return !text.isEmpty() && isSeparatorOf(text, text.back());
}

qsizetype firstNonBlank(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) {
        ++start;
    }
    return start;
}

QString extensionWithDot(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= FileNameStart(path) ? path.mid(dot) : QString();
}

// --- Numbered file series ---

// Numbers are written "name (2)" and "name [2]" for the bracket separators.
QString closingBracketOf(const QString& separator) {
    if (separator == u"(") {
        return QStringLiteral(")");
    }
    if (separator == u"[") {
        return QStringLiteral("]");
    }
    return {};
}

QString numberedName(const QString& base, const QString& separator, qint64 number, int digits) {
    const QString numberText = QString::number(number).rightJustified(digits, u'0');
    const QString closing = closingBracketOf(separator);
    if (closing.isEmpty()) {
        return base + separator + numberText;
    }
    return base + u' ' + separator + numberText + closing;
}

struct SeriesStart {
    QString base;
    qint64 firstNumber = 1;
};

// An existing "photo (3)" continues its series at 4 with the base "photo".
SeriesStart continueSeries(const QString& base, const QString& separator) {
    const qsizetype at = base.lastIndexOf(separator);
    if (at < 0) {
        return {base};
    }
    const QString closing = closingBracketOf(separator);
    QString numberText = base.mid(at + separator.size());
    if (!closing.isEmpty()) {
        numberText.remove(closing);
    }
    bool isNumber = false;
    const qint64 number = numberText.toLongLong(&isNumber);
    if (!isNumber || number <= 0) {
        return {base};
    }
    QString cutBase = base.left(at);
    if (!closing.isEmpty()) {
        while (cutBase.endsWith(u' ')) {
            cutBase.chop(1);
        }
    }
    return {cutBase, number + 1};
}

// --- Windows shell links (MS-SHLLINK) ---

constexpr quint32 kShellLinkHeaderSize = 0x4C;
constexpr qsizetype kLinkFlagsOffset = 20;
constexpr quint32 kHasLinkTargetIdList = 0x1;
constexpr quint32 kHasLinkInfo = 0x2;
constexpr quint32 kForceNoLinkInfo = 0x100;

// Field offsets inside the LinkInfo structure.
constexpr qsizetype kLinkInfoHeaderSizeOffset = 4;
constexpr qsizetype kLinkInfoFlagsOffset = 8;
constexpr qsizetype kLocalBasePathOffset = 16;
constexpr qsizetype kCommonPathSuffixOffset = 24;
constexpr qsizetype kLocalBasePathUnicodeOffset = 28;
constexpr qsizetype kCommonPathSuffixUnicodeOffset = 32;
// Headers this large carry the offsets of the Unicode strings.
constexpr quint32 kUnicodeLinkInfoHeaderSize = 0x24;
constexpr quint32 kVolumeIdAndLocalBasePath = 0x1;

// Windows paths are at most MAX_PATH characters.
constexpr qsizetype kMaxWindowsPath = 260;
// Far more than any real link; a big file that merely ends in ".lnk" is not read whole.
constexpr qint64 kMaxShellLinkBytes = 1 << 20;

template <typename T>
std::optional<T> readLittleEndian(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset > bytes.size() - qsizetype(sizeof(T))) {
        return std::nullopt;
    }
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Links made on a Western Windows store their ANSI strings in code page 1252.
QString decodeAnsi(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes);  // Qt built without ICU knows no Windows code pages.
    }
    return decoder.decode(bytes);
}

QString ansiStringAt(const QByteArray& linkInfo, qsizetype offset) {
    QByteArray text = linkInfo.mid(offset);
    const qsizetype end = text.indexOf('\0');
    if (end >= 0) {
        text.truncate(end);
    }
    return decodeAnsi(text);
}

QString unicodeStringAt(const QByteArray& linkInfo, qsizetype offset) {
    QString text;
    for (qsizetype at = offset;; at += 2) {
        const auto unit = readLittleEndian<quint16>(linkInfo, at);
        if (!unit || *unit == 0) {
            return text;
        }
        text.append(QChar(*unit));
    }
}

// One of the path strings of LinkInfo: its Unicode form when the header has one, else the
// ANSI form. An offset of 0 means the string is absent.
QString linkInfoString(const QByteArray& linkInfo, qsizetype ansiField, qsizetype unicodeField) {
    const quint32 headerSize = readLittleEndian<quint32>(linkInfo, kLinkInfoHeaderSizeOffset).value_or(0);
    if (headerSize >= kUnicodeLinkInfoHeaderSize) {
        const quint32 unicodeOffset = readLittleEndian<quint32>(linkInfo, unicodeField).value_or(0);
        if (unicodeOffset != 0) {
            return unicodeStringAt(linkInfo, unicodeOffset);
        }
    }
    const quint32 ansiOffset = readLittleEndian<quint32>(linkInfo, ansiField).value_or(0);
    return ansiOffset != 0 ? ansiStringAt(linkInfo, ansiOffset) : QString();
}

QString localTargetOf(const QByteArray& linkInfo) {
    const quint32 flags = readLittleEndian<quint32>(linkInfo, kLinkInfoFlagsOffset).value_or(0);
    if ((flags & kVolumeIdAndLocalBasePath) == 0) {
        return {};
    }
    return linkInfoString(linkInfo, kLocalBasePathOffset, kLocalBasePathUnicodeOffset) +
           linkInfoString(linkInfo, kCommonPathSuffixOffset, kCommonPathSuffixUnicodeOffset);
}

// The LinkInfo structure of a link file, empty when there is none or it is cut short.
QByteArray linkInfoOf(const QByteArray& link) {
    if (readLittleEndian<quint32>(link, 0) != kShellLinkHeaderSize) {
        return {};
    }
    const quint32 flags = readLittleEndian<quint32>(link, kLinkFlagsOffset).value_or(0);
    if ((flags & kHasLinkInfo) == 0 || (flags & kForceNoLinkInfo) != 0) {
        return {};
    }
    qsizetype linkInfoStart = kShellLinkHeaderSize;
    if ((flags & kHasLinkTargetIdList) != 0) {
        const auto idListSize = readLittleEndian<quint16>(link, linkInfoStart);
        if (!idListSize) {
            return {};
        }
        linkInfoStart += qsizetype(sizeof(quint16)) + *idListSize;
    }
    const auto linkInfoSize = readLittleEndian<quint32>(link, linkInfoStart);
    if (!linkInfoSize || *linkInfoSize > quint32(link.size() - linkInfoStart)) {
        return {};
    }
    return link.mid(linkInfoStart, *linkInfoSize);
}

QString shellLinkTarget(const QString& fileName) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly)) {
        return {};
    }
    return localTargetOf(linkInfoOf(file.read(kMaxShellLinkBytes))).left(kMaxWindowsPath);
}

}  // namespace

bool IsWindowsPath(const QString& path) {
    const QStringView text = QStringView(path).mid(firstNonBlank(path));
    if (text.size() < 2) {
        return false;
    }
    const bool driveLetter = text[0].isLetter() && text[0].unicode() < 128 && text[1] == u':';
    const bool share = text.startsWith(u"\\\\");
    const bool driveWildcard = text[0] == u'%' && (text[1] == u':' || text[1] == u'\\');
    return driveLetter || share || driveWildcard;
}

qsizetype FileNameStart(const QString& path) {
    const qsizetype lastSlash = path.lastIndexOf(kNativeSeparator);
    const qsizetype lastBackslash = IsWindowsPath(path) ? path.lastIndexOf(u'\\') : -1;
    return std::max(lastSlash, lastBackslash) + 1;
}

QString TrimmedPath(const QString& path) {
    return IsWindowsPath(path) ? path.trimmed() : path.mid(firstNonBlank(path));
}

QString IncludeSlash(const QString& path) {
    const QString trimmed = TrimmedPath(path);
    if (trimmed.isEmpty() || endsWithSeparator(trimmed)) {
        return trimmed;
    }
    return trimmed + kNativeSeparator;
}

QString ExcludeSlash(const QString& path) {
    QString trimmed = TrimmedPath(path);
    if (endsWithSeparator(trimmed)) {
        trimmed.chop(1);
    }
    return trimmed;
}

QString NameWithoutExtension(const QString& path) {
    return path.mid(FileNameStart(path)).chopped(extensionWithDot(path).size());
}

QString ExtensionWithoutDot(const QString& path) {
    return extensionWithDot(path).mid(1);
}

bool SameExtension(const QString& fileName, const QString& extension) {
    const QString wanted = extension.startsWith(u'*') ? extension.mid(1) : extension;
    return extensionWithDot(fileName).compare(wanted, Qt::CaseInsensitive) == 0;
}

QString UpperExtension(const QString& path) {
    return ExtensionWithoutDot(path).toUpper();
}

bool ExtensionInList(const QString& fileName, const QString& patterns) {
    return UpperExtensionInList(UpperExtension(fileName), patterns);
}

bool UpperExtensionInList(const QString& upperExtension, const QString& patterns) {
    const QString list = QString(patterns).replace(u',', u';').toUpper();
    if (list == u"*.*" || list == u"*.*;") {
        return true;
    }
    const QString extension = upperExtension.isEmpty() ? QStringLiteral("NOTHING") : upperExtension;
    // The ";" after both sides keeps ".PN" from matching "*.PNG".
    return (list + u';').contains(u'.' + extension + u';');
}

QString ShortPathName(const QString& path) {
    return path;
}

QString ExpandWildcardPath(const QString& path, const QString& wildcard) {
    if (!path.startsWith(u'%') || wildcard.isEmpty()) {
        return path;
    }
    QString rest = path.mid(1);
    if (wildcard.size() > 1 && rest.startsWith(u':')) {
        rest.remove(0, 1);
    }
    // A drive wildcard is written on Windows, where both separators count.
    if (!wildcard.isEmpty() && isEitherSeparator(wildcard.back()) && !rest.isEmpty() &&
        isEitherSeparator(rest.front())) {
        rest.remove(0, 1);
    }
    const QChar first = wildcard.front();
    const bool isDriveLetter = wildcard.size() == 1 && first != u'.' && !isEitherSeparator(first);
    if (!isDriveLetter) {
        return wildcard + rest;
    }
    if (!rest.startsWith(u':')) {
        rest.prepend(u':');
    }
    return wildcard + rest;
}

QString UniqueFileName(const QString& fileName, const QString& separator, int digits) {
    constexpr qint64 kLastNumber = 20'000'000;
    const QString extension = extensionWithDot(fileName);
    SeriesStart series{fileName.chopped(extension.size())};
    if (!separator.isEmpty() && digits == 0 && PathIsTaken(fileName)) {
        series = continueSeries(series.base, separator);
    }
    for (qint64 number = series.firstNumber; number <= kLastNumber; ++number) {
        const QString candidate =
            digits == 0 && number == 1 ? fileName : numberedName(series.base, separator, number, digits) + extension;
        if (!PathIsTaken(candidate)) {
            return candidate;
        }
    }
    return {};
}

QString ResolveShortcut(const QString& fileName) {
    if (!fileName.endsWith(u".lnk", Qt::CaseInsensitive)) {
        return fileName;
    }
    const QString target = shellLinkTarget(fileName);
    return target.isEmpty() ? fileName : target;
}

}  // namespace orvia
