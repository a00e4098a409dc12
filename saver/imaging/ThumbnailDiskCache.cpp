#include "saver/imaging/ThumbnailDiskCache.h"

#include "common/CacheKey.h"
#include "common/FileRoutines.h"
#include "common/PathRoutines.h"

#include <QFile>
#include <QSaveFile>

#include <cstdlib>

namespace orvia {

namespace {

// File names in the index compare without regard to case.
qsizetype positionOf(const QStringList& index, const QString& name) {
    for (qsizetype i = 0; i < index.size(); ++i) {
        if (index.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

ThumbnailDiskCache::~ThumbnailDiskCache() {
    SaveIndex();
}

void ThumbnailDiskCache::SetDirectory(const QString& folder) {
    QString wanted = folder.trimmed();
    if (!wanted.isEmpty() && !EnsureFolder(wanted, false)) {
        wanted.clear();
    }
    wanted = wanted.isEmpty() ? QString() : IncludeSlash(wanted);
    if (wanted.compare(directory_, Qt::CaseInsensitive) == 0) {
        return;
    }
    directory_ = wanted;
    readIndex();
}

QString ThumbnailDiskCache::indexPath() const {
    return directory_ + QString::fromLatin1(kIndexFileName);
}

void ThumbnailDiskCache::readIndex() {
    index_.clear();
    additions_ = 0;
    QFile file(indexPath());
    if (directory_.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty()) {
            index_.append(name);
        }
    }
}

QString ThumbnailDiskCache::ThumbnailPath(const QString& sourceFile) const {
    if (directory_.isEmpty()) {
        return {};
    }
    QString ending;
    if (JPEGThumbnails) {
        ending = NoThumbnailExt ? QStringLiteral("e") : QStringLiteral(".jpg");
    } else {
        ending = NoThumbnailExt ? QStringLiteral("b") : QStringLiteral(".bmp");
    }
    const int difference = std::abs(box_.width() - box_.height());
    return directory_ + QStringLiteral("~x") + QString::number(difference) +
           CacheKey(sourceFile, FileDateTime(sourceFile)) + ending;
}

bool ThumbnailDiskCache::Contains(const QString& sourceFile) const {
    return IsOn() && positionOf(index_, sourceFile) >= 0;
}

QImage ThumbnailDiskCache::Load(const QString& sourceFile) {
    const qsizetype position = IsOn() ? positionOf(index_, sourceFile) : -1;
    if (position < 0) {
        return {};
    }
    QImage thumbnail(ThumbnailPath(sourceFile), JPEGThumbnails ? "JPG" : "BMP");
    if (!thumbnail.isNull()) {
        index_.move(position, index_.size() - 1);
    }
    return thumbnail;
}

bool ThumbnailDiskCache::Store(const QString& sourceFile, const QImage& thumbnail) {
    if (!IsOn() || thumbnail.isNull()) {
        return false;
    }
    QSaveFile file(ThumbnailPath(sourceFile));
    const bool written = file.open(QIODevice::WriteOnly) &&
                         thumbnail.save(&file, JPEGThumbnails ? "JPG" : "BMP", JPEGThumbnails ? JPEGQuality : -1) &&
                         file.commit();
    if (written) {
        Record(sourceFile);
    }
    return written;
}

void ThumbnailDiskCache::Record(const QString& sourceFile) {
    if (!IsOn()) {
        return;
    }
    index_.removeIf([&](const QString& name) { return name.compare(sourceFile, Qt::CaseInsensitive) == 0; });
    index_.append(sourceFile);
    enforceCapacity();
}

// One entry leaves per addition, the least recently used first.
void ThumbnailDiskCache::enforceCapacity() {
    if (MaxCount != kUnlimited && index_.size() > MaxCount) {
        DeleteFileIfExists(ThumbnailPath(index_.takeFirst()));
    }
    if (additions_++ >= kAdditionsPerIndexSave) {
        SaveIndex();
    }
}

void ThumbnailDiskCache::Forget(const QString& sourceFile) {
    if (!IsOn()) {
        return;
    }
    if (!sourceFile.isEmpty()) {
        const qsizetype position = positionOf(index_, sourceFile);
        if (position >= 0) {
            DeleteFileIfExists(ThumbnailPath(index_.takeAt(position)));
        }
        return;
    }
    for (const QString& name : std::as_const(index_)) {
        DeleteFileIfExists(ThumbnailPath(name));
    }
    index_.clear();
    SaveIndex();
}

void ThumbnailDiskCache::SaveIndex() {
    additions_ = 0;
    if (!IsOn()) {
        return;
    }
    if (index_.isEmpty()) {
        DeleteFileIfExists(indexPath());
        return;
    }
    QSaveFile file(indexPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(index_.join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8());
        file.commit();
    }
}

void PermanentThumbnailCache::SetDirectory(const QString& folder) {
    directory_ = folder.trimmed().isEmpty() ? QString() : IncludeSlash(folder.trimmed());
    inUse_ = !directory_.isEmpty() && FileExistsSafe(directory_ + QStringLiteral("info.txt"));
}

QString PermanentThumbnailCache::ThumbnailPath(const QString& sourceFile) const {
    return inUse_ ? directory_ + QStringLiteral("x") + CacheKey(sourceFile, 0) + QStringLiteral(".jpg") : QString();
}

}  // namespace orvia
