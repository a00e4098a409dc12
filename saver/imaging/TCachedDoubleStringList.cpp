#include "saver/imaging/TCachedDoubleStringList.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "platform/ProfileFile.h"

#include <QHash>
#include <QTimer>

namespace orvia {

TCachedDoubleStringList::TCachedDoubleStringList() = default;

TCachedDoubleStringList::~TCachedDoubleStringList() {
    Flush();
}

void TCachedDoubleStringList::SetCacheDirectory(const QString& folder) {
    cacheDirectory_ = IncludeSlash(folder);
}

QString TCachedDoubleStringList::filePath() const {
    return cacheDirectory_ + cacheFilename_;
}

QString TCachedDoubleStringList::Get(const QString& key) const {
    const qsizetype index = keys_.indexOf(key.toUpper());
    if (index >= 0) {
        return values_.at(index);
    }
    if (cacheDirectory_.isEmpty()) {
        return {};
    }
    const qsizetype pending = pendingIndexOf(key.toUpper());
    if (pending >= 0) {
        return pending_.at(pending).second;
    }
    return ProfileFile::readString(filePath(), QString::fromLatin1(kSection), key);
}

qsizetype TCachedDoubleStringList::pendingIndexOf(const QString& upperKey) const {
    for (qsizetype i = pending_.size() - 1; i >= 0; --i) {
        if (pending_.at(i).first.toUpper() == upperKey) {
            return i;
        }
    }
    return -1;
}

void TCachedDoubleStringList::Put(const QString& key, const QString& value) {
    const QString upperKey = key.toUpper();
    const qsizetype index = keys_.indexOf(upperKey);
    if (index >= 0) {
        if (value.isEmpty()) {
            keys_.removeAt(index);
            values_.removeAt(index);
        } else {
            values_[index] = value;
        }
    } else if (!value.isEmpty()) {
        keys_.append(upperKey);
        values_.append(value);
    }
    if (cacheDirectory_.isEmpty()) {
        return;  // memory is the only level then, so nothing is evicted
    }
    trimMemory();
    writeLater(key, value);
}

void TCachedDoubleStringList::writeLater(const QString& key, const QString& value) {
    const qsizetype pending = pendingIndexOf(key.toUpper());
    if (pending >= 0) {
        pending_[pending].second = value;
    } else {
        pending_.append({key, value});
    }
    if (!flushTimer_) {
        flushTimer_ = std::make_unique<QTimer>();
        flushTimer_->setSingleShot(true);
        QObject::connect(flushTimer_.get(), &QTimer::timeout, [this] { Flush(); });
    }
    if (!flushTimer_->isActive()) {
        flushTimer_->start(flushDelayMs_);
    }
}

// One rewrite for all gathered entries: the section as it is, with theirs replaced or added.
void TCachedDoubleStringList::Flush() {
    if (flushTimer_) {
        flushTimer_->stop();
    }
    if (pending_.isEmpty() || cacheDirectory_.isEmpty()) {
        pending_.clear();
        return;
    }
    const QString section = QString::fromLatin1(kSection);
    QList<QPair<QString, QString>> entries = ProfileFile::section(filePath(), section);
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        positions.insert(entries.at(i).first.toUpper(), i);
    }
    for (const auto& [key, value] : std::as_const(pending_)) {
        const auto found = positions.constFind(key.toUpper());
        if (found != positions.constEnd()) {
            entries[*found].second = value;
        } else if (ProfileFile::canStoreKey(key)) {
            positions.insert(key.toUpper(), entries.size());
            entries.append({key, value});
        }
    }
    pending_.clear();
    ProfileFile::writeSection(filePath(), section, entries);
}

void TCachedDoubleStringList::trimMemory() {
    if (memoryCacheCount_ <= 0 || keys_.size() <= memoryCacheCount_) {
        return;
    }
    const qsizetype excess = keys_.size() - memoryCacheCount_;
    keys_.remove(0, excess);
    values_.remove(0, excess);
}

void TCachedDoubleStringList::Clear() {
    keys_.clear();
    values_.clear();
    pending_.clear();
    if (!cacheDirectory_.isEmpty()) {
        DeleteFileIfExists(filePath());
    }
}

}  // namespace orvia
