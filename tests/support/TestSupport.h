#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/resource.h>
#include <csignal>
#include <functional>

namespace orvia::test {

// The private home made for this test process; HOME and the XDG folders point into it.
QString testHome();

// A fresh empty folder inside the test home.
QString freshFolder(const QString& name);

// Writes `bytes` to `path`, creating missing folders; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Writes a stand-in for a program at `path`: it writes its arguments, one a line, to
// `record`, renaming the finished file into place so that a test never reads half of it.
void writeRecorderScript(const QString& path, const QString& record);

// Runs the event loop until `done` holds; false when it does not within the time. The
// loop really waits for events, so the program's idle handler runs as in a real run.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// Lowers the largest file this process may write, so that writes fail as on a full
// disk whatever the user's rights; SIGXFSZ is ignored meanwhile so that the write
// returns an error instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit saved_{};
    bool active_ = false;
    void (*previousHandler_)(int) = nullptr;
};

// A small memory disk of its own, mounted on a fresh folder for as long as it lives, that
// a test fills up or makes read-only. Mounting needs the right to mount: check mounted().
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted.
    const QString& refusal() const { return refusal_; }
    // The folder, ending with "/".
    QString path() const { return folder_ + u'/'; }

    // Writes a filler file until no byte more fits.
    void fill();
    // Files open for writing on the disk keep it from turning read-only.
    bool makeReadOnly();

private:
    QString folder_;
    bool mounted_ = false;
    QString refusal_;
};

// Sets an environment variable (a null value unsets it) for as long as it lives and then
// puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

}  // namespace orvia::test

// Readable failure messages for Qt strings.
#include <QByteArray>
#include <ostream>
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}
