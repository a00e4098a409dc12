#include "saver/library/FoundFileReader.h"

#include "platform/FileNameBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace orvia {

namespace {

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

FileAttributes attributesOf(const struct stat& info, uid_t user, gid_t group) {
    FileAttributes attributes;
    if (S_ISDIR(info.st_mode)) {
        attributes |= FileAttribute::Directory;
    } else if (S_ISREG(info.st_mode)) {
        attributes |= FileAttribute::Archive;
    } else {
        attributes |= FileAttribute::System;
    }
    if (IsReadOnlyMode(info, user, group)) {
        attributes |= FileAttribute::ReadOnly;
    }
    return attributes;
}

// An entry gone between reading the folder and examining it keeps the kind the
// folder told, so that a removed sub-folder is still tried (and reported) as one.
FileAttributes attributesOfVanished(unsigned char type) {
    if (type == DT_DIR) {
        return FileAttribute::Directory;
    }
    return type == DT_REG ? FileAttribute::Archive : FileAttribute::System;
}

QDateTime lastWriteOf(const struct stat& info) {
    const qint64 milliseconds = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

}  // namespace

// The user is asked once per folder: it is a system call, and folders are read
// entry by entry.
FoundFileReader::FoundFileReader(const QString& folder) : folder_(folder), user_(geteuid()), group_(getegid()) {
    dir_ = opendir(FileNameToBytes(folder).constData());
    if (dir_ == nullptr) {
        openError_ = QString::fromLocal8Bit(std::strerror(errno));
    }
}

FoundFileReader::~FoundFileReader() {
    if (dir_ != nullptr) {
        closedir(dir_);
    }
}

bool FoundFileReader::next(FoundFile& entry) {
    if (dir_ == nullptr) {
        return false;
    }
    const dirent* found = readdir(dir_);
    if (found == nullptr) {
        return false;
    }
    describe(found->d_name, found->d_type, entry);
    return true;
}

void FoundFileReader::describe(const char* name, unsigned char type, FoundFile& entry) {
    entry.folder = folder_;
    entry.name = FileNameFromBytes(name);
    entry.size = 0;
    entry.lastWrite = QDateTime();
    entry.attributes = {};
    entry.extension = {};
    lastWasLink_ = false;
    lastDevice_ = 0;
    if (isDotOrDotDot(name)) {
        entry.attributes = FileAttribute::Directory | FileAttribute::Hidden;
        return;
    }
    struct stat info {};
    const int folderHandle = dirfd(dir_);
    // One stat for everything but links, whose target needs a second look.
    bool examined = fstatat(folderHandle, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (examined && (type == DT_LNK || S_ISLNK(info.st_mode))) {
        lastWasLink_ = true;
        examined = fstatat(folderHandle, name, &info, 0) == 0;
    }
    entry.attributes = examined ? attributesOf(info, user_, group_) : attributesOfVanished(type);
    if (name[0] == '.') {
        entry.attributes |= FileAttribute::Hidden;
    }
    if (!examined) {
        return;
    }
    entry.size = S_ISREG(info.st_mode) ? qint64(info.st_size) : 0;
    entry.lastWrite = lastWriteOf(info);
    lastDevice_ = info.st_dev;
}

dev_t DeviceOfFolder(const QString& folder) {
    struct stat info {};
    return stat(FileNameToBytes(folder).constData(), &info) == 0 ? info.st_dev : 0;
}

}  // namespace orvia
