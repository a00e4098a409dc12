#pragma once

#include "saver/library/FoundFile.h"

#include <dirent.h>
#include <sys/types.h>
#include <QString>

namespace orvia {

// Reads the entries of one folder in the order the system returns them, "." and
// ".." included, examining each entry with a single stat call. This is the
// directory search behind the folder listing and the disk scanner, kept to one
// readdir and one fstatat per entry because folders of photos can be huge.
class FoundFileReader {
public:
    // `folder` with a trailing "/"; it is opened at once.
    explicit FoundFileReader(const QString& folder);
    ~FoundFileReader();
    FoundFileReader(const FoundFileReader&) = delete;
    FoundFileReader& operator=(const FoundFileReader&) = delete;

    bool isOpen() const { return dir_ != nullptr; }
    // Why the folder could not be opened, as the system words it.
    QString openError() const { return openError_; }

    // Fills `entry` with the next entry; false at the end of the folder. A link is
    // described by what it points to; a broken link counts as a system entry.
    bool next(FoundFile& entry);

    // About the entry `next` returned last: whether it is a symbolic link, and the
    // device its target lies on.
    bool lastWasLink() const { return lastWasLink_; }
    dev_t lastDevice() const { return lastDevice_; }

private:
    void describe(const char* name, unsigned char type, FoundFile& entry);

    QString folder_;
    DIR* dir_ = nullptr;
    QString openError_;
    uid_t user_;
    gid_t group_;
    bool lastWasLink_ = false;
    dev_t lastDevice_ = 0;
};

// The device holding `folder`; 0 when it cannot be examined.
dev_t DeviceOfFolder(const QString& folder);

}  // namespace orvia
