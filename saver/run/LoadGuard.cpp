#include "saver/run/LoadGuard.h"

#include "platform/FileNameBytes.h"
#include "saver/run/RunLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace orvia {

namespace {

const QString kLoadingPrefix = QStringLiteral("~loading.");
const QString kCrashedPrefix = QStringLiteral("~crashed.");

constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the crash handler renames, kept as plain bytes for it: signal handlers belong to
// the whole process, and so do these.
struct CrashMarkerPaths {
    char loading[4096] = {};
    char crashed[4096] = {};
    struct sigaction previous[NSIG] = {};
    // A stack of its own, so that the handler runs after a stack overflow too (deeply
    // nested input is a common way for a parser to crash).
    alignas(16) char handlerStack[64 * 1024] = {};
};
CrashMarkerPaths crashMarkerPaths;

// Only async-signal-safe calls here. The previous handler (the default, or a sanitizer's)
// then deals with the signal: a fault recurs when the handler returns, a sent signal is
// sent again.
void markCrash(int signal, siginfo_t* info, void*) {
    ::rename(crashMarkerPaths.loading, crashMarkerPaths.crashed);
    ::sigaction(signal, &crashMarkerPaths.previous[signal], nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
}

bool copyPath(char (&target)[4096], const QString& path) {
    const QByteArray bytes = FileNameToBytes(path);
    if (bytes.size() >= qsizetype(sizeof target))
        return false;
    std::memcpy(target, bytes.constData(), size_t(bytes.size()) + 1);
    return true;
}

void installCrashHandler(const QString& loading, const QString& crashed) {
    static bool installed = false;
    if (!copyPath(crashMarkerPaths.loading, loading) || !copyPath(crashMarkerPaths.crashed, crashed) || installed)
        return;
    installed = true;
    stack_t stack = {};
    if (::sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {
        stack.ss_sp = crashMarkerPaths.handlerStack;
        stack.ss_size = sizeof crashMarkerPaths.handlerStack;
        stack.ss_flags = 0;
        ::sigaltstack(&stack, nullptr);
    }
    struct sigaction action = {};
    action.sa_sigaction = markCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals)
        ::sigaction(signal, &action, &crashMarkerPaths.previous[signal]);
}

bool processIsGone(const QString& markerName, const QString& prefix) {
    bool isNumber = false;
    const qint64 processId = markerName.mid(prefix.size()).toLongLong(&isNumber);
    return isNumber && processId > 0 && ::kill(pid_t(processId), 0) != 0 && errno == ESRCH;
}

}  // namespace

LoadGuard::Loading::~Loading() {
    if (!marker_.isEmpty())
        QFile::remove(marker_);
}

LoadGuard::LoadGuard(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty())
        return;
    const QString processId = QString::number(QCoreApplication::applicationPid());
    marker_ = folder_ + kLoadingPrefix + processId;
    installCrashHandler(marker_, folder_ + kCrashedPrefix + processId);
    takeOverMarkersOfEndedProcesses();
    readCrashList();
}

LoadGuard::Loading LoadGuard::loading(const QString& fullName) const {
    if (marker_.isEmpty())
        return Loading({});
    QFile marker(marker_);
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write(FileNameToBytes(fullName)) < 0) {
        qCWarning(lcPresenter) << "cannot mark the file being loaded in" << marker_ << marker.errorString();
        return Loading({});
    }
    return Loading(marker_);
}

// Names on the list end in NUL, since a file name may hold any other byte.
void LoadGuard::takeOverMarkersOfEndedProcesses() {
    const QDir folder(folder_);
    for (const QString& name : folder.entryList({kLoadingPrefix + "*"}, QDir::Files | QDir::Hidden)) {
        if (processIsGone(name, kLoadingPrefix))
            QFile::remove(folder_ + name);
    }
    for (const QString& name : folder.entryList({kCrashedPrefix + "*"}, QDir::Files | QDir::Hidden)) {
        if (!processIsGone(name, kCrashedPrefix))
            continue;
        QFile marker(folder_ + name);
        QFile list(folder_ + crashListName());
        if (!marker.open(QIODevice::ReadOnly) || !list.open(QIODevice::Append)) {
            qCWarning(lcPresenter) << "cannot move" << marker.fileName() << "onto" << list.fileName();
            continue;
        }
        const QByteArray file = marker.readAll();
        if (list.write(file + '\0') < 0)
            continue;
        qCWarning(lcPresenter) << "a run crashed while it loaded" << FileNameFromBytes(file)
                               << "- later runs skip the file";
        marker.remove();
    }
}

void LoadGuard::readCrashList() {
    QFile list(folder_ + crashListName());
    if (!list.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& name : list.readAll().split('\0')) {
        if (!name.isEmpty())
            crashed_.insert(FileNameFromBytes(name));
    }
}

}  // namespace orvia
