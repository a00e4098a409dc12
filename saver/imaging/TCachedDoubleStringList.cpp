#include "saver/imaging/TCachedDoubleStringList.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "platform/ProfileFile.h"

namespace orvia {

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
    return ProfileFile::readString(filePath(), QString::fromLatin1(kSection), key);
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
    ProfileFile::writeString(filePath(), QString::fromLatin1(kSection), key, value);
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
    if (!cacheDirectory_.isEmpty()) {
        DeleteFileIfExists(filePath());
    }
}

}  // namespace orvia
