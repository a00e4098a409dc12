#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// A two-level cache of short texts by key: a bounded list in memory (oldest first) and
// an unbounded profile file on disk that survives between runs. It keeps the picture
// sizes shown in the file list and the thumbnails, so that a file is opened once.
class TCachedDoubleStringList {
public:
    static constexpr const char* kSection = "Dimensions_Cache";
    static constexpr const char* kDefaultFilename = "~ImgeDim.che";

    // Empty means memory only. Setting it trims blanks and adds a trailing separator.
    const QString& CacheDirectory() const { return cacheDirectory_; }
    void SetCacheDirectory(const QString& folder);

    const QString& CacheFilename() const { return cacheFilename_; }
    void SetCacheFilename(const QString& fileName) { cacheFilename_ = fileName; }

    // The most entries the memory level holds when a cache folder is set; 0 is no limit.
    int MemoryCacheCount() const { return memoryCacheCount_; }
    void SetMemoryCacheCount(int count) { memoryCacheCount_ = count; }

    // The cached value, or an empty text. A value found only on disk is not brought into
    // memory: the memory level keeps what this run has put.
    QString Get(const QString& key) const;
    // Stores or replaces `value`; an empty value forgets the key in memory and is still
    // written to the file, where it reads as empty.
    void Put(const QString& key, const QString& value);
    // Empties the memory level and deletes the file; failures are ignored.
    void Clear();

private:
    QString filePath() const;
    void trimMemory();

    QString cacheDirectory_;
    QString cacheFilename_ = QString::fromLatin1(kDefaultFilename);
    int memoryCacheCount_ = 0;
    QStringList keys_;  // upper case, parallel to values_
    QStringList values_;
};

}  // namespace orvia
