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

// Lists are read in blocks of this size; a line may run across blocks.
constexpr qint64 kBlockBytes = 64 * 1024;

// Splits the bytes of a file into lines as the blocks arrive. CR LF, LF and a bare CR
// end a line, a CR at the end of one block and an LF at the start of the next included.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<void(const QString&)>& take) : take_(take) {}

    void feed(QByteArrayView block) {
        qsizetype start = 0;
        if (crEndedLastBlock_ && block.startsWith('\n')) {
            start = 1;
        }
        crEndedLastBlock_ = false;
        for (qsizetype i = start; i < block.size(); ++i) {
            if (block[i] != '\r' && block[i] != '\n') {
                continue;
            }
            endLine(block.sliced(start, i - start));
            if (block[i] == '\r') {
                if (i + 1 == block.size()) {
                    crEndedLastBlock_ = true;
                } else if (block[i + 1] == '\n') {
                    ++i;
                }
            }
            start = i + 1;
        }
        pending_ += block.sliced(start);
    }

    // The last line needs no line end.
    void finish() {
        if (!pending_.isEmpty()) {
            endLine({});
        }
    }

private:
    void endLine(QByteArrayView tail) {
        if (pending_.isEmpty()) {
            take_(FileNameFromBytes(tail));
            return;
        }
        pending_ += tail;
        take_(FileNameFromBytes(pending_));
        pending_.clear();
    }

    const std::function<void(const QString&)>& take_;
    QByteArray pending_;  // the start of a line that runs on into the next block
    bool crEndedLastBlock_ = false;
};

bool isRelative(const QString& entry) {
    return !entry.isEmpty() && !entry.startsWith(u'/') && !IsWindowsPath(entry);
}

}  // namespace

std::optional<QStringList> FavoritesListFile::read(const QString& fileName) {
    QStringList entries;
    if (!forEachEntry(fileName, [&entries](const QString& entry) { entries.append(entry); })) {
        return std::nullopt;
    }
    return entries;
}

bool FavoritesListFile::forEachEntry(const QString& fileName, const std::function<void(const QString&)>& take) {
    const QString listFolder = QFileInfo(fileName).absolutePath();
    return forEachLine(fileName, [&](const QString& line) {
        if (line.startsWith(kSkippedPrefix, Qt::CaseInsensitive)) {
            return;
        }
        take(isRelative(line) ? QDir::cleanPath(listFolder + u'/' + line) : line);
    });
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
    int lines = 0;
    return forEachLine(fileName, [&lines](const QString&) { ++lines; }) ? std::optional<int>(lines) : std::nullopt;
}

bool FavoritesListFile::forEachLine(const QString& fileName, const std::function<void(const QString&)>& take) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly)) {
        qCInfo(lcFavoritesFile) << "cannot read" << fileName << std::strerror(errno);
        return false;
    }
    LineSplitter splitter(take);
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), kBlockBytes);
        if (got < 0) {
            qCWarning(lcFavoritesFile) << "cannot read" << fileName << file.errorString();
            return false;
        }
        if (got == 0) {
            break;
        }
        splitter.feed(QByteArrayView(block.constData(), got));
    }
    splitter.finish();
    return true;
}

}  // namespace orvia
