#pragma once

#include "tests/support/TestSupport.h"

#include <sys/fsuid.h>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <utility>

namespace orvia::test {

// While it lives, this thread reaches files as an ordinary user would, so that a folder
// can be made unreadable even when the tests run with root's rights. The private test
// home and the folders holding it, closed to other users, are opened for them meanwhile
// (only where they are closed: setting the permissions would drop a sticky bit).
class ActingAsNobody {
public:
    ActingAsNobody() {
        for (QString folder = testHome(); !QFileInfo(folder).isRoot(); folder = QFileInfo(folder).path()) {
            const QFileDevice::Permissions permissions = QFile::permissions(folder);
            // The group counts too: the thread keeps root's group.
            const QFileDevice::Permissions passable = QFileDevice::ExeGroup | QFileDevice::ExeOther;
            if ((permissions & passable) != passable) {
                opened_.append({folder, permissions});
                QFile::setPermissions(folder, permissions | passable);
            }
        }
        previous_ = setfsuid(kNobody);
    }
    ~ActingAsNobody() {
        setfsuid(previous_);
        for (const auto& [folder, permissions] : opened_) {
            QFile::setPermissions(folder, permissions);
        }
    }
    ActingAsNobody(const ActingAsNobody&) = delete;
    ActingAsNobody& operator=(const ActingAsNobody&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    QList<std::pair<QString, QFileDevice::Permissions>> opened_;
    int previous_ = 0;
};

// Takes every right on `folder` away for as long as it lives.
class LockedFolder {
public:
    explicit LockedFolder(QString folder) : folder_(std::move(folder)) { QFile::setPermissions(folder_, {}); }
    ~LockedFolder() { QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

private:
    QString folder_;
};

}  // namespace orvia::test
