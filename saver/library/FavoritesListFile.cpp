#include "saver/library/FavoritesListFile.h"

#include "common/PathRoutines.h"
#include "platform/FileNameBytes.h"
#include "platform/WholeFile.h"
#include "saver/library/LibraryLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace orvia {

namespace {

const QString kSkippedPrefix = QStringLiteral("BLOB#");

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines << text.mid(start);
    }
    return lines;
}

bool isRelative(const QString& entry) {
    return !entry.isEmpty() && !entry.startsWith(u'/') && !IsWindowsPath(entry);
}

}  // namespace

std::optional<QStringList> FavoritesListFile::read(const QString& fileName) {
    auto lines = readLines(fileName);
    if (!lines) {
        return lines;
    }
    lines->removeIf([](const QString& line) { return line.startsWith(kSkippedPrefix, Qt::CaseInsensitive); });
    const QString listFolder = QFileInfo(fileName).absolutePath();
    for (QString& entry : *lines) {
        if (isRelative(entry)) {
            entry = QDir::cleanPath(listFolder + u'/' + entry);
        }
    }
    return lines;
}

bool FavoritesListFile::write(const QString& fileName, const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries) {
        bytes += FileNameToBytes(entry) + "\r\n";
    }
    QString error;
    if (!WriteWholeFile(fileName, bytes, error)) {
        qCWarning(lcFavoritesFile) << "cannot write" << fileName << error;
        return false;
    }
    return true;
}

std::optional<int> FavoritesListFile::lineCount(const QString& fileName) {
    const auto lines = readLines(fileName);
    return lines ? std::optional<int>(int(lines->size())) : std::nullopt;
}

std::optional<QStringList> FavoritesListFile::readLines(const QString& fileName) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly)) {
        qCInfo(lcFavoritesFile) << "cannot read" << fileName << std::strerror(errno);
        return std::nullopt;
    }
    return splitLines(FileNameFromBytes(file.readAll()));
}

}  // namespace orvia
