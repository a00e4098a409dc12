#pragma once

#include <QString>

namespace orvia {

// One running instance per name and user ("Orvia SS Semaphore", "Orvia Launcher
// Semaphore"): an advisory lock on a file named after it in the user's private
// temporary folder. The kernel releases the lock when its holder ends in any way,
// so a crashed instance never blocks the next start. Programs started from the
// holder do not inherit the lock. A program that could not take the lock for any other
// reason than another holder does not start either: unguarded, two instances would
// share their files; the reason is logged.
class InstanceLock {
public:
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another live process holds the lock.
    bool alreadyExists() const { return alreadyExists_; }
    bool held() const { return fd_ >= 0; }
    // What the program ends with when it does not hold the lock: a second start ends
    // quietly, one that could not take the lock at all fails.
    int exitCodeWithoutLock() const { return alreadyExists_ ? 0 : 1; }

    static QString lockFilePath(const QString& name);

private:
    int fd_ = -1;
    bool alreadyExists_ = false;
};

}  // namespace orvia
