#include "platform/InstanceLock.h"

#include "platform/PlatformLog.h"
#include "platform/UserFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace orvia {

QString InstanceLock::lockFilePath(const QString& name) {
    const QString folder = UserFolders::PrivateTemp();
    return folder.isEmpty() ? QString() : folder + name + QStringLiteral(".lock");
}

InstanceLock::InstanceLock(const QString& name) {
    const QString path = lockFilePath(name);
    if (path.isEmpty()) {
        qCCritical(lcInstance) << "not starting:" << name << "needs a lock in a private temporary folder, and"
                               << "no private temporary folder could be made (see $XDG_RUNTIME_DIR, $TMPDIR and"
                               << "$XDG_CACHE_HOME)";
        return;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qCCritical(lcInstance) << "not starting: cannot open the lock" << path << strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    alreadyExists_ = errno == EWOULDBLOCK;
    if (!alreadyExists_) {
        qCCritical(lcInstance) << "not starting: cannot lock" << path << strerror(errno);
    }
    ::close(fd);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace orvia
