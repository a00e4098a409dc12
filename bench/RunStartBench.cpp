// Plain timing program: how soon a screen-saver run paints its first photo from a
// folder of 10,000 photos, and how much memory a run over 100,000 files holds.
// Everything happens in a private home folder, so the user's settings stay untouched.
#include "bench/PrivateHome.h"
#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "saver/config/TfrmMain.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace orvia;

// A camera-sized JPEG, hard-linked under `count` names: the listing and the run see
// `count` photos while the disk holds one.
QString PhotoFolder(const QString& root, int count) {
    const QString folder = QDir(root).filePath(QStringLiteral("photos-%1").arg(count));
    QDir().mkpath(folder);
    // A file takes at most some 65,000 links, so every 50,000 names get their own copy.
    const QString original = QDir(root).filePath(QStringLiteral("original.jpg"));
    if (!QFile::exists(original)) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 0, 3000);
        sky.setColorAt(0, QColor(40, 90, 180));
        sky.setColorAt(1, QColor(230, 200, 150));
        painter.fillRect(photo.rect(), sky);
        painter.end();
        photo.save(original, "JPG", 90);
    }
    constexpr int kNamesPerCopy = 50000;
    for (int i = 0; i < count; ++i) {
        const QString copy = QDir(folder).filePath(QStringLiteral("copy%1.bin").arg(i / kNamesPerCopy));
        if (i % kNamesPerCopy == 0) {
            QFile::remove(copy);
            QFile::copy(original, copy);
        }
        const QByteArray link =
            QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 6, 10, QLatin1Char('0'))).toLocal8Bit();
        if (::link(copy.toLocal8Bit().constData(), link.constData()) != 0 && errno != EEXIST) {
            std::perror("link");
            std::exit(1);
        }
    }
    return folder;
}

void ProcessEventsUntil(const std::function<bool()>& done) {
    QTimer wake;
    wake.start(5);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The process's objects of a screen-saver run, made afresh for each measured start.
struct RunWindows {
    static int FreshProcessFlags(const QString& folder) {
        StartupFlags::Process() = StartupFlags{};
        RunFlags::Process() = RunFlags{};
        WriteRegString(kSettingsKey, QStringLiteral("LastDir"), folder);
        return 0;
    }
    explicit RunWindows(const QString& folder)
        : fresh(FreshProcessFlags(folder)),
          windows(RunMode::ScreenSaver, false, RegistryStore::current()),
          screenSaver(windows.screenSaver()) {}
    ~RunWindows() { screenSaver.close(); }

    int fresh;
    ProgramWindows windows;
    TdlgScreenSaver& screenSaver;
};

// Milliseconds from showing the window to the first photo painted on the view.
double TimeToFirstPhoto(const QString& folder) {
    RunWindows run(folder);
    QElapsedTimer clock;
    clock.start();
    run.screenSaver.show();
    ProcessEventsUntil([&] { return run.screenSaver.ieSS().hasImage() && !RunFlags::Process().loading; });
    run.screenSaver.ieSS().repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    bench::UsePrivateHome(home);
    QApplication application(argc, argv);
    WriteRegString(kSettingsKey, QStringLiteral("OrviaDirectory"), QStringLiteral(ORVIA_PROGRAM_DIR "/"));
    WriteRegString(kSettingsKey, QStringLiteral("SlideshowMode"), QStringLiteral("1000"));
    WriteRegString(kSettingsKey, QStringLiteral("TransEnabled"), QStringLiteral("FALSE"));
    WriteRegString(kSettingsKey, QStringLiteral("SlideshowDelay"), QStringLiteral("0"));

    const QString tenThousand = PhotoFolder(home.path(), 10000);
    {
        // A configured user has a whole settings record of this release stored.
        RunWindows configured(tenThousand);
        configured.windows.frmMain().Setup();
        configured.windows.frmMain().writereg();
    }
    std::vector<double> starts;
    for (int round = 0; round < 5; ++round) {
        starts.push_back(TimeToFirstPhoto(tenThousand));
    }
    std::sort(starts.begin(), starts.end());
    std::printf("first photo painted, 10,000 photos: median %.1f ms (best %.1f, worst %.1f) [goal: under 250 ms]\n",
                starts[2], starts.front(), starts.back());

    const QString hundredThousand = PhotoFolder(home.path(), 100000);
    const long before = ResidentKilobytes();
    {
        RunWindows run(hundredThousand);
        run.screenSaver.show();
        int shown = 0;
        QString last;
        ProcessEventsUntil([&] {
            const QString current = run.windows.engine().fileSource()->currentFile().FullName;
            if (current != last && run.screenSaver.ieSS().hasImage()) {
                last = current;
                ++shown;
            }
            return shown >= 20;
        });
        std::printf(
            "run over 100,000 files, 20 photos shown: %.1f MB resident (%.1f MB before the run) "
            "[goal: under 200 MB]\n",
            ResidentKilobytes() / 1024.0, before / 1024.0);
    }
    return 0;
}
