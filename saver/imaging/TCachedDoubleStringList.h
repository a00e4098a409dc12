#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace orvia {

// A two-level cache of short texts by key: a bounded list in memory (oldest first) and
// an unbounded profile file on disk that survives between runs. It keeps the picture
// sizes shown in the file list and the thumbnails, so that a file is opened once.
//
// Writes to the file are gathered: a put is answered at once from memory, and the file is
// rewritten, atomically and with every gathered entry, `FlushDelayMs` after the first
// unwritten put (while an event loop runs), on Flush() and on destruction.
class TCachedDoubleStringList {
public:
    static constexpr int kDefaultFlushDelayMs = 2000;

    TCachedDoubleStringList();
    ~TCachedDoubleStringList();
    TCachedDoubleStringList(const TCachedDoubleStringList&) = delete;
    TCachedDoubleStringList& operator=(const TCachedDoubleStringList&) = delete;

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
    // Writes the gathered entries to the file now; failures are ignored.
    void Flush();
    void SetFlushDelayMs(int delayMs) { flushDelayMs_ = delayMs; }
    // Empties the memory level and deletes the file; failures are ignored.
    void Clear();

private:
    QString filePath() const;
    void trimMemory();
    qsizetype pendingIndexOf(const QString& upperKey) const;
    void writeLater(const QString& key, const QString& value);

    QString cacheDirectory_;
    QString cacheFilename_ = QString::fromLatin1(kDefaultFilename);
    int memoryCacheCount_ = 0;
    QStringList keys_;  // upper case, parallel to values_
    QStringList values_;
    QList<QPair<QString, QString>> pending_;  // key as given, value; not yet in the file
    int flushDelayMs_ = kDefaultFlushDelayMs;
    std::unique_ptr<QTimer> flushTimer_;
};

}  // namespace orvia
