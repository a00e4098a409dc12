#include "platform/ProfileFile.h"

#include "platform/FileNameBytes.h"
#include "platform/PlatformLog.h"
#include "platform/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace orvia {

namespace {

// Names are looked up trimmed and case-folded, which is what a case-insensitive
// comparison of the trimmed names amounts to.
QString lookupName(const QString& name) {
    return name.trimmed().toCaseFolded();
}

struct Entry {
    QString key;
    QString value;  // as a read returns it: trimmed, enclosing quotes removed
    qsizetype line;
};

struct Section {
    QString name;
    qsizetype headerLine;
    qsizetype endLine;  // one past the last line before the next section
    QList<Entry> entries;
    QHash<QString, qsizetype> firstEntry;  // lookup name -> index in entries

    const Entry* findEntry(const QString& key) const {
        const auto found = firstEntry.constFind(lookupName(key));
        return found == firstEntry.cend() ? nullptr : &entries[*found];
    }
};

// A line of a file: its text, and the line break that ended it in the file (none
// after a last line without one), which a rewrite keeps.
struct Line {
    QString text;
    QByteArray ending = "\r\n";

    bool operator==(const Line&) const = default;
};

using Lines = QList<Line>;

// A parsed file: its lines as they are, and where its sections and entries are.
struct Document {
    QByteArray byteOrderMark;  // kept when the file had one
    Lines lines;
    QList<Section> sections;
    QHash<QString, qsizetype> firstSection;  // lookup name -> index in sections

    const Section* findSection(const QString& name) const {
        const auto found = firstSection.constFind(lookupName(name));
        return found == firstSection.cend() ? nullptr : &sections[*found];
    }

    const Entry* findEntry(const QString& section, const QString& key) const {
        const Section* found = findSection(section);
        return found ? found->findEntry(key) : nullptr;
    }
};

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

std::optional<QString> headerName(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype close = text.lastIndexOf(u']');
    if (!text.startsWith(u'[') || close < 1) {
        return std::nullopt;
    }
    return text.sliced(1, close - 1).trimmed();
}

QString unquoted(const QString& value) {
    const bool quoted =
        value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

// The entry on a line that is not a section header, if it holds one.
std::optional<Entry> entryOn(const QString& line, qsizetype index) {
    const QString text = line.trimmed();
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0 || text.startsWith(u';')) {
        return std::nullopt;
    }
    return Entry{text.first(equals).trimmed(), unquoted(text.sliced(equals + 1).trimmed()), index};
}

Document parse(QByteArray byteOrderMark, Lines lines) {
    Document document;
    document.byteOrderMark = std::move(byteOrderMark);
    document.lines = std::move(lines);
    const qsizetype lineCount = document.lines.size();
    for (qsizetype index = 0; index < lineCount; ++index) {
        const QString& line = document.lines[index].text;
        if (const auto name = headerName(line)) {
            if (!document.sections.isEmpty()) {
                document.sections.last().endLine = index;
            }
            if (!document.firstSection.contains(lookupName(*name))) {
                document.firstSection.insert(lookupName(*name), document.sections.size());
            }
            document.sections.append(Section{*name, index, lineCount, {}, {}});
        } else if (!document.sections.isEmpty()) {
            if (const auto entry = entryOn(line, index)) {
                Section& section = document.sections.last();
                if (!section.firstEntry.contains(lookupName(entry->key))) {
                    section.firstEntry.insert(lookupName(entry->key), section.entries.size());
                }
                section.entries.append(*entry);
            }
        }
    }
    return document;
}

const QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Text is UTF-8, read as file names are: profile files keep file names as keys
// ("descrip.dat"), and text that is not UTF-8 (a Latin-1 description) must be
// written back byte for byte.
Lines linesOf(QByteArrayView text) {
    Lines lines;
    while (!text.isEmpty()) {
        const qsizetype lineFeed = text.indexOf('\n');
        QByteArrayView line = lineFeed < 0 ? text : text.first(lineFeed);
        text = lineFeed < 0 ? QByteArrayView() : text.sliced(lineFeed + 1);
        const bool carriageReturn = line.endsWith('\r');
        if (carriageReturn) {
            line.chop(1);
        }
        lines.append({FileNameFromBytes(line), lineFeed < 0 ? "" : carriageReturn ? "\r\n" : "\n"});
    }
    return lines;
}

Document documentOf(const QByteArray& bytes) {
    const bool marked = bytes.startsWith(kByteOrderMark);
    return parse(marked ? kByteOrderMark.toByteArray() : QByteArray(),
                 linesOf(marked ? QByteArrayView(bytes).sliced(kByteOrderMark.size()) : QByteArrayView(bytes)));
}

QByteArray bytesOf(const Document& document) {
    QByteArray bytes = document.byteOrderMark;
    const qsizetype lineCount = document.lines.size();
    for (qsizetype index = 0; index < lineCount; ++index) {
        const Line& line = document.lines[index];
        bytes += FileNameToBytes(line.text);
        // The last line may have had no break; it needs one when lines follow it now.
        const bool needsBreak = line.ending.isEmpty() && index + 1 < lineCount;
        bytes += needsBreak ? QByteArrayView("\r\n") : QByteArrayView(line.ending);
    }
    return bytes;
}

// What tells one version of a file from another without reading it. The inode is
// part of it because every write of ours renames a new file into place, and file
// times only advance with the kernel's clock tick.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    qint64 modifiedNs;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const Document> document;
};

// The parsed files of the process. The mutex guards the map and is held through
// every change, so that two threads changing the same file do not lose an update.
struct ProfileCache {
    QMutex mutex;
    QHash<QString, CachedFile> files;  // by absolute path
};

ProfileCache& profileCache() {
    static ProfileCache cache;
    return cache;
}

QString cachePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

// The content of `path`: from the cache while the file is unchanged, empty when the
// file does not exist, null when it exists but cannot be read. Called with the
// cache's mutex held.
std::shared_ptr<const Document> loadLocked(QHash<QString, CachedFile>& files, const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int error = errno;
        files.remove(path);
        if (error == ENOENT || error == ENOTDIR) {
            return std::make_shared<const Document>();
        }
        qCWarning(lcProfile).noquote() << "cannot examine" << path << ":" << qt_error_string(error);
        return nullptr;
    }
    if (const auto cached = files.constFind(path); cached != files.cend() && cached->stamp == stampOf(info)) {
        return cached->document;
    }
    QFile file;
    // The stamp is taken from the opened file so that it belongs to the bytes read,
    // even when another process replaces the file meanwhile.
    if (!OpenFileByName(file, path, QIODevice::ReadOnly) || ::fstat(file.handle(), &info) != 0) {
        qCWarning(lcProfile).noquote() << "cannot open" << path << ":" << qt_error_string(errno);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcProfile).noquote() << "cannot read" << path << ":" << file.errorString();
        return nullptr;
    }
    auto document = std::make_shared<const Document>(documentOf(bytes));
    files.insert(path, {stampOf(info), document});
    return document;
}

std::shared_ptr<const Document> readDocument(const QString& path) {
    ProfileCache& cache = profileCache();
    const QMutexLocker lock(&cache.mutex);
    auto document = loadLocked(cache.files, cachePath(path));
    return document ? document : std::make_shared<const Document>();
}

std::nullopt_t writeFailed(const QString& path, const QString& reason) {
    qCWarning(lcProfile).noquote() << "cannot write" << path << ":" << reason;
    return std::nullopt;
}

// Writes `document` beside `path` and renames the result into place; returns the
// stamp of the new file, or nothing when the old file had to be kept.
std::optional<FileStamp> saveDocument(const QString& path, const Document& document) {
    const QByteArray bytes = bytesOf(document);
    // The stamp is the written file's, taken before the rename, so that a write by
    // another process right after ours cannot be taken for our content.
    QString error;
    const std::optional<struct stat> written = WriteWholeFile(path, bytes, error);
    if (!written) {
        return writeFailed(path, error);
    }
    return stampOf(*written);
}

using Edit = std::function<Lines(const Document&)>;

// Applies `edit` to the current content of `path` and stores the result when it
// differs. Fails when the file exists but cannot be read, or cannot be written.
bool change(const QString& path, const Edit& edit) {
    ProfileCache& cache = profileCache();
    const QString absolutePath = cachePath(path);
    const QMutexLocker lock(&cache.mutex);
    const auto document = loadLocked(cache.files, absolutePath);
    if (!document) {
        return false;
    }
    Lines lines = edit(*document);
    if (lines == document->lines) {
        return true;
    }
    auto changed = std::make_shared<const Document>(parse(document->byteOrderMark, std::move(lines)));
    const auto stamp = saveDocument(absolutePath, *changed);
    if (!stamp) {
        return false;
    }
    cache.files.insert(absolutePath, {*stamp, std::move(changed)});
    return true;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

QString headerLine(const QString& section) {
    return u'[' + section.trimmed() + u']';
}

QString entryLine(const QString& key, const QString& value) {
    return key.trimmed() + u'=' + value;
}

// Whether a section header written for `section` reads back as that section.
bool storableSection(const QString& section) {
    return !section.trimmed().isEmpty() && !hasLineBreak(section) &&
           headerName(headerLine(section)) == section.trimmed();
}

// Whether the line written for the entry reads back as that entry and not as a
// comment, a section header or an entry of another key.
bool storableEntry(const QString& key, const QString& value) {
    if (hasLineBreak(key) || hasLineBreak(value)) {
        return false;
    }
    const QString line = entryLine(key, value);
    const auto entry = entryOn(line, 0);
    return !headerName(line) && entry && entry->key == key.trimmed();
}

bool storable(const QString& path, const QString& section, const QList<QPair<QString, QString>>& entries) {
    const bool entriesStorable = std::all_of(
        entries.cbegin(), entries.cend(), [](const auto& entry) { return storableEntry(entry.first, entry.second); });
    if (storableSection(section) && entriesStorable) {
        return true;
    }
    qCWarning(lcProfile) << "refusing to write names or values that would not read back into section" << section << "of"
                         << path;
    return false;
}

Lines withSectionAppended(Lines lines, const QString& section, const Lines& body) {
    if (!lines.isEmpty() && !isBlank(lines.last().text)) {
        lines.append(Line{});
    }
    lines.append({headerLine(section)});
    lines += body;
    return lines;
}

// The lines with the body of `section` rebuilt: the lines in `dropped` left out and
// `added` placed after the last non-blank line that remains, so that blank lines
// separating the section from the next one stay at its end.
Lines withSectionRebuilt(const Lines& lines, const Section& section, const QSet<qsizetype>& dropped,
                         const Lines& added) {
    Lines body;
    for (qsizetype index = section.headerLine + 1; index < section.endLine; ++index) {
        if (!dropped.contains(index)) {
            body.append(lines[index]);
        }
    }
    qsizetype insertAt = body.size();
    while (insertAt > 0 && isBlank(body[insertAt - 1].text)) {
        --insertAt;
    }
    return lines.first(section.headerLine + 1) + body.first(insertAt) + added + body.sliced(insertAt) +
           lines.sliced(section.endLine);
}

Lines entryLines(const QList<QPair<QString, QString>>& entries) {
    Lines lines;
    for (const auto& [key, value] : entries) {
        lines.append({entryLine(key, value)});
    }
    return lines;
}

// What a caller's character buffer of `bufferLength` holds of `text`, one place
// going to the terminating zero.
QString fittedToBuffer(const QString& text, qsizetype bufferLength) {
    qsizetype length = std::clamp<qsizetype>(bufferLength - 1, 0, text.size());
    if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate()) {
        --length;
    }
    return text.first(length);
}

std::optional<int> leadingInteger(const QString& text) {
    const bool negative = text.startsWith(u'-');
    qsizetype index = negative || text.startsWith(u'+') ? 1 : 0;
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    bool anyDigit = false;
    for (; index < text.size() && text[index] >= u'0' && text[index] <= u'9'; ++index) {
        magnitude = std::min(magnitude * 10 + (text[index].unicode() - u'0'), limit);
        anyDigit = true;
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    return int(std::clamp<qint64>(negative ? -magnitude : magnitude, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

}  // namespace

QString ProfileFile::readString(const QString& path, const QString& section, const QString& key,
                                const QString& defaultValue, qsizetype bufferLength) {
    const auto document = readDocument(path);
    const Entry* entry = document->findEntry(section, key);
    return fittedToBuffer(entry ? entry->value : defaultValue, bufferLength);
}

int ProfileFile::readInteger(const QString& path, const QString& section, const QString& key, int defaultValue) {
    return leadingInteger(readString(path, section, key)).value_or(defaultValue);
}

bool ProfileFile::writeString(const QString& path, const QString& section, const QString& key, const QString& value) {
    if (!storable(path, section, {{key, value}})) {
        return false;
    }
    return change(path, [&](const Document& document) -> Lines {
        const Section* target = document.findSection(section);
        if (!target) {
            return withSectionAppended(document.lines, section, {{entryLine(key, value)}});
        }
        if (const Entry* entry = target->findEntry(key)) {
            Lines lines = document.lines;
            lines[entry->line].text = entryLine(entry->key, value);
            return lines;
        }
        return withSectionRebuilt(document.lines, *target, {}, {{entryLine(key, value)}});
    });
}

bool ProfileFile::writeSection(const QString& path, const QString& section,
                               const QList<QPair<QString, QString>>& entries) {
    if (!storable(path, section, entries)) {
        return false;
    }
    return change(path, [&](const Document& document) -> Lines {
        const Section* target = document.findSection(section);
        if (!target) {
            return withSectionAppended(document.lines, section, entryLines(entries));
        }
        QSet<qsizetype> oldEntries;
        for (const Entry& entry : target->entries) {
            oldEntries.insert(entry.line);
        }
        return withSectionRebuilt(document.lines, *target, oldEntries, entryLines(entries));
    });
}

bool ProfileFile::canStoreKey(const QString& key) {
    return storableEntry(key, QString());
}

bool ProfileFile::deleteKey(const QString& path, const QString& section, const QString& key) {
    return change(path, [&](const Document& document) -> Lines {
        const Section* target = document.findSection(section);
        if (!target) {
            return document.lines;
        }
        QSet<qsizetype> keyLines;
        for (const Entry& entry : target->entries) {
            if (lookupName(entry.key) == lookupName(key)) {
                keyLines.insert(entry.line);
            }
        }
        return withSectionRebuilt(document.lines, *target, keyLines, {});
    });
}

bool ProfileFile::eraseSection(const QString& path, const QString& section) {
    return change(path, [&](const Document& document) -> Lines {
        Lines lines;
        qsizetype keptFrom = 0;
        for (const Section& candidate : document.sections) {
            if (lookupName(candidate.name) == lookupName(section)) {
                lines += document.lines.sliced(keptFrom, candidate.headerLine - keptFrom);
                keptFrom = candidate.endLine;
            }
        }
        return lines + document.lines.sliced(keptFrom);
    });
}

QStringList ProfileFile::sectionNames(const QString& path) {
    QStringList names;
    // Held here: a range-for does not keep the temporary pointer alive.
    const auto document = readDocument(path);
    for (const Section& section : document->sections) {
        names.append(section.name);
    }
    return names;
}

QStringList ProfileFile::keyNames(const QString& path, const QString& section) {
    QStringList names;
    for (const auto& entry : ProfileFile::section(path, section)) {
        names.append(entry.first);
    }
    return names;
}

QList<QPair<QString, QString>> ProfileFile::section(const QString& path, const QString& section) {
    const auto document = readDocument(path);
    const Section* found = document->findSection(section);
    if (!found) {
        return {};
    }
    QList<QPair<QString, QString>> entries;
    for (const Entry& entry : found->entries) {
        entries.append({entry.key, entry.value});
    }
    return entries;
}

}  // namespace orvia
