/*
 * Helpers that tests share: the private home and fresh folders inside it, file writing and reading
 * that report failures to GoogleTest, recorder scripts, an event-loop wait, and a tmpfs disk
 * mounted for a test's lifetime. SmallDisk mounts in its constructor and unmounts in its
 * destructor, so fill and makeReadOnly act on the memory disk only while mounted() holds.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>

#include <sys/mount.h>
#include <cerrno>
#include <cstring>

namespace orvia::test {

QString testHome() {
    return QDir::homePath();
}

QString freshFolder(const QString& name) {
    // The suffix is the first 8 hex digits of a fresh UUID, as in "config-1a2b3c4d", so two calls
    // with the same name give two folders.
    const QString path = testHome() + "/" + name + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // A short write fails the test as well as a failed open.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeRecorderScript(const QString& path, const QString& record) {
    // printf puts each argument on a line of its own.
    writeFile(path, QString("#!/bin/sh\n"
                            "printf '%s\\n' \"$@\" > '%1.partial'\n"
                            "mv '%1.partial' '%1'\n")
                        .arg(record)
                        .toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    // The timer wakes the waiting loop every 20 ms, so `done` is checked again even when no other
    // event comes.
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

SmallDisk::SmallDisk(int kilobytes) : folder_(freshFolder(QStringLiteral("small-disk"))) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + 'k';
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!mounted_)
        refusal_ = QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallDisk::fill() {
    QFile filler(path() + QStringLiteral("filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    // Whole 4096-byte blocks first, until a write or flush falls short.
    while (filler.write(block) == block.size() && filler.flush()) {}
    // The last bytes that fit, so that not even a short line can be added.
    while (filler.write("x", 1) == 1 && filler.flush()) {}
}

bool SmallDisk::makeReadOnly() {
    return ::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace orvia::test
