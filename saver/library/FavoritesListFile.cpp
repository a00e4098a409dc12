#include "saver/library/FavoritesListFile.h"

#include "saver/library/LibraryLog.h"

#include <QFile>
#include <QSaveFile>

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

}  // namespace

std::optional<QStringList> FavoritesListFile::read(const QString& fileName) {
    auto lines = readLines(fileName);
    if (lines) {
        lines->removeIf([](const QString& line) { return line.startsWith(kSkippedPrefix, Qt::CaseInsensitive); });
    }
    return lines;
}

bool FavoritesListFile::write(const QString& fileName, const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries) {
        bytes += entry.toUtf8() + "\r\n";
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcFavoritesFile) << "cannot write" << fileName << file.errorString();
        return false;
    }
    return true;
}

std::optional<int> FavoritesListFile::lineCount(const QString& fileName) {
    const auto lines = readLines(fileName);
    return lines ? std::optional<int>(int(lines->size())) : std::nullopt;
}

std::optional<QStringList> FavoritesListFile::readLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcFavoritesFile) << "cannot read" << fileName << file.errorString();
        return std::nullopt;
    }
    return splitLines(QString::fromUtf8(file.readAll()));
}

}  // namespace orvia
