// How a folder listing compares with `find` walking the same tree: 100,000 files
// in 1,000 folders, each file examined once. The listing reads each entry with one
// readdir and one stat call, as find does, so it should stay within 1.2 times find.
// Each side runs a few times on a warm cache and its fastest run counts.
#include "saver/library/FolderListing.h"
#include "saver/library/FolderListingSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kGroups = 10;
constexpr int kFoldersPerGroup = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kExpectedFiles = kGroups * kFoldersPerGroup * kFilesPerFolder;
constexpr int kRuns = 5;

// What a listing costs without a table behind it.
class CountingSink final : public orvia::FolderListingSink {
public:
    void clear() override {
        files = 0;
        bytes = 0;
    }
    void addFoundFile(const orvia::FoundFile& entry) override {
        ++files;
        bytes += entry.size;
    }

    qint64 files = 0;
    qint64 bytes = 0;
};

// Ten groups of a hundred folders, so that no folder reaches the listing's
// 1000-entry limit on sub-folders.
bool createTree(const QString& root) {
    for (int group = 0; group < kGroups; ++group) {
        for (int folder = 0; folder < kFoldersPerGroup; ++folder) {
            const QString path = QString("%1/g%2/d%3").arg(root).arg(group).arg(folder);
            if (!QDir().mkpath(path)) {
                return false;
            }
            for (int file = 0; file < kFilesPerFolder; ++file) {
                QFile photo(QString("%1/photo%2.jpg").arg(path).arg(file));
                if (!photo.open(QIODevice::WriteOnly) || photo.write("0123456789abcdef") != 16) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The fastest of a few runs, after one run to warm the caches.
double fastestMilliseconds(const std::function<void()>& run) {
    run();
    double fastest = std::numeric_limits<double>::max();
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

bool runFind(const QString& root) {
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start("find", {root, "-printf", "%s %T@ %p\\n"});
    return find.waitForFinished(-1) && find.exitStatus() == QProcess::NormalExit && find.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tree;
    if (!tree.isValid() || !createTree(tree.path())) {
        std::fprintf(stderr, "Cannot create the test tree\n");
        return 1;
    }

    CountingSink sink;
    orvia::FolderListing listing(sink, {}, false);
    const double listingTime =
        fastestMilliseconds([&] { listing.list(tree.path(), "*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.tif;", true); });
    if (sink.files != kExpectedFiles) {
        std::fprintf(stderr, "The listing found %lld files instead of %d\n", sink.files, kExpectedFiles);
        return 1;
    }

    bool findSucceeded = true;
    const double findTime = fastestMilliseconds([&] { findSucceeded = runFind(tree.path()) && findSucceeded; });
    if (!findSucceeded) {
        std::fprintf(stderr, "find failed\n");
        return 1;
    }

    std::printf("folder listing: %8.1f ms for %d files in %d folders\n", listingTime, kExpectedFiles,
                kGroups * kFoldersPerGroup);
    std::printf("find -printf:   %8.1f ms\n", findTime);
    std::printf("ratio:          %8.2f (goal: at most 1.20)\n", listingTime / findTime);
    return 0;
}
