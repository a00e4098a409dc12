#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orvia {

// Thumbnails kept between runs as small files in the common cache folder, with the index
// "~cche.idx" naming their source files, least recently used first. A thumbnail file is
// named after the source's cache key, which holds its date, so a changed file is simply
// not found. The index is written every 30 additions, when it is cleared and on
// destruction. Used on the main thread.
class ThumbnailDiskCache {
public:
    static constexpr int kDefaultMaxCount = 500;
    static constexpr int kUnlimited = 9999;
    static constexpr int kAdditionsPerIndexSave = 30;
    static constexpr const char* kIndexFileName = "~cche.idx";

    ThumbnailDiskCache() = default;
    ~ThumbnailDiskCache();
    ThumbnailDiskCache(const ThumbnailDiskCache&) = delete;
    ThumbnailDiskCache& operator=(const ThumbnailDiskCache&) = delete;

    int MaxCount = kDefaultMaxCount;
    bool JPEGThumbnails = true;
    bool NoThumbnailExt = true;
    int JPEGQuality = 90;

    // Creates the folder when missing; one that cannot be created turns the cache off
    // (empty). A different folder reads its index.
    void SetDirectory(const QString& folder);
    const QString& Directory() const { return directory_; }
    bool IsOn() const { return !directory_.isEmpty(); }
    // The thumbnail box: the difference of its sides is part of every file name.
    void SetBoxSize(QSize box) { box_ = box; }

    // Where the thumbnail of `sourceFile`, as it is now on disk, is kept; empty when off.
    QString ThumbnailPath(const QString& sourceFile) const;
    bool Contains(const QString& sourceFile) const;
    // The kept thumbnail, which becomes the most recently used; null when there is none.
    QImage Load(const QString& sourceFile);
    // Writes the thumbnail file and records it; false when it could not be written.
    bool Store(const QString& sourceFile, const QImage& thumbnail);
    // Records a thumbnail file written by someone else (the background reader).
    void Record(const QString& sourceFile);
    // Drops the file's thumbnail; an empty name drops them all.
    void Forget(const QString& sourceFile);
    void SaveIndex();
    const QStringList& Index() const { return index_; }

private:
    void readIndex();
    void enforceCapacity();
    QString indexPath() const;

    QString directory_;
    QSize box_{100, 90};
    QStringList index_;  // source file names, least recently used first
    int additions_ = 0;
};

// A read-only folder of prepared thumbnails, in use only when it holds "info.txt".
class PermanentThumbnailCache {
public:
    void SetDirectory(const QString& folder);
    bool IsOn() const { return inUse_; }
    // Where the prepared thumbnail of `sourceFile` would be; empty when not in use.
    QString ThumbnailPath(const QString& sourceFile) const;

private:
    QString directory_;
    bool inUse_ = false;
};

}  // namespace orvia
