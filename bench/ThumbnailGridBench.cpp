// The thumbnail grid's first screen (a 1280 x 800 window, the "Thumbnails" view) over a
// folder of 500 camera-sized JPEG photos: with a cold disk cache (every visible picture
// decoded by the background reader) and a warm one (every thumbnail from the cache),
// against vipsthumbnail making the same thumbnails in the same run, one process as our
// one reader thread. While the cold screen fills, a 2 ms timer on the main thread
// measures the longest stall of the user interface. Each contender's best of the rounds
// counts. Set ORVIA_BENCH_PHOTOS to a folder to keep the photos between runs.

#include "bench/PrivateHome.h"
#include "saver/config/TKThumbnailGrid.h"
#include "saver/library/PlaylistTable.h"
#include "saver/library/TKFileDisplayController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace orvia;

constexpr int kPhotoCount = 500;
constexpr int kRounds = 3;
constexpr int kStallTickMs = 2;
const QSize kWindow(1280, 800);
const QSize kCameraSizes[] = {{4000, 3000}, {3648, 2736}, {3000, 4000}, {3888, 2592}};

void paintPhoto(const QString& path, int index) {
    QRandomGenerator random(static_cast<quint32>(index));
    QImage photo(kCameraSizes[static_cast<size_t>(index) % std::size(kCameraSizes)], QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient backdrop(0, 0, photo.width(), photo.height());
    backdrop.setColorAt(0, QColor::fromHsv(random.bounded(360), 200, 220));
    backdrop.setColorAt(1, QColor::fromHsv(random.bounded(360), 200, 90));
    painter.fillRect(photo.rect(), backdrop);
    for (int shape = 0; shape < 30; ++shape) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 180, random.bounded(60, 256), 160));
        painter.drawEllipse(random.bounded(photo.width()), random.bounded(photo.height()), random.bounded(100, 1200),
                            random.bounded(100, 900));
    }
    painter.end();
    photo.save(path, "JPG", 90);
}

QStringList makePhotos(const QString& folder) {
    QStringList files;
    for (int i = 0; i < kPhotoCount; ++i) {
        files << QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i, 4, 10, QChar(u'0'));
    }
    std::vector<std::thread> painters;
    for (int share = 0; share < 2; ++share) {
        painters.emplace_back([&files, share] {
            for (int i = share; i < kPhotoCount; i += 2) {
                if (!QFileInfo::exists(files[i])) {
                    paintPhoto(files[i], i);
                }
            }
        });
    }
    for (std::thread& painter : painters) {
        painter.join();
    }
    return files;
}

struct ScreenResult {
    double seconds = 0;
    int cells = 0;
    int decodes = 0;
    qint64 longestStallMs = 0;
};

// Opens a grid over the list, waits until every visible cell has its thumbnail.
ScreenResult firstScreen(TKFileDisplayController& controller, const QString& cacheFolder) {
    TKThumbnailGrid grid;
    grid.Source().diskCache().SetDirectory(cacheFolder);
    grid.resize(kWindow);
    grid.AttachFileControl(&controller);
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart() - kStallTickMs); });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(kStallTickMs);
    grid.show();
    QApplication::processEvents();
    while (grid.Source().IsReading()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ScreenResult result;
    result.seconds = clock.nsecsElapsed() / 1e9;
    for (int cell = 0; cell < grid.FileCount(); ++cell) {
        result.cells += grid.IsCellVisible(cell) ? 1 : 0;
    }
    result.decodes = grid.Source().DecodeCount();
    result.longestStallMs = longest;
    return result;
}

double vipsSeconds(const QStringList& files, const QString& outputFolder, QSize box) {
    QElapsedTimer clock;
    clock.start();
    QProcess vips;
    vips.setStandardOutputFile(QProcess::nullDevice());
    vips.start(QStringLiteral("vipsthumbnail"),
               QStringList{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(box.width()).arg(box.height()),
                           QStringLiteral("-o"), outputFolder + QStringLiteral("/%s_t.jpg")} +
                   files);
    if (!vips.waitForFinished(10 * 60 * 1000) || vips.exitCode() != 0) {
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    bench::UsePrivateHome(home);
    QApplication app(argc, argv);
    QTemporaryDir photoDir;
    const QString photoFolder =
        qEnvironmentVariableIsSet("ORVIA_BENCH_PHOTOS") ? qEnvironmentVariable("ORVIA_BENCH_PHOTOS") : photoDir.path();
    QDir().mkpath(photoFolder);
    std::printf("photos: %d camera-sized JPEGs in %s\n", kPhotoCount, qPrintable(photoFolder));
    const QStringList files = makePhotos(photoFolder);

    PlaylistTable table;
    table.open();
    TKFileDisplayController controller;
    controller.setTable(&table);
    controller.ReplaceRows(false, [&] {
        for (const QString& file : files) {
            PlaylistRow row;
            row.Path = photoFolder;
            row.Filename = QFileInfo(file).fileName();
            row.FileSize = QFileInfo(file).size();
            table.append(row);
        }
    });
    controller.SetFileDisplayMode(TKFileDisplayController::dmThumbnails);

    ScreenResult bestCold{1e9};
    ScreenResult bestWarm{1e9};
    double bestVips = 1e9;
    qint64 longestStall = 0;
    for (int round = 0; round < kRounds; ++round) {
        QTemporaryDir cache;
        const ScreenResult cold = firstScreen(controller, cache.path());
        const ScreenResult warm = firstScreen(controller, cache.path());
        longestStall = std::max(longestStall, cold.longestStallMs);
        if (cold.seconds < bestCold.seconds) {
            bestCold = cold;
        }
        if (warm.seconds < bestWarm.seconds) {
            bestWarm = warm;
        }
        QTemporaryDir vipsOut;
        const double vips = vipsSeconds(files.mid(0, cold.cells), vipsOut.path(), QSize(100, 90));
        if (vips > 0) {
            bestVips = std::min(bestVips, vips);
        }
        std::printf(
            "round %d: cold %.3f s (%d cells, %d decodes, stall %lld ms), warm %.3f s (%d decodes), "
            "vipsthumbnail %.3f s\n",
            round + 1, cold.seconds, cold.cells, cold.decodes, static_cast<long long>(cold.longestStallMs),
            warm.seconds, warm.decodes, vips);
    }
    const double ours = bestCold.cells / bestCold.seconds;
    const double theirs = bestCold.cells / bestVips;
    std::printf("\nfirst screen: %d cells\n", bestCold.cells);
    std::printf("cold:  %.3f s, %.1f thumbnails/s; vipsthumbnail %.3f s, %.1f thumbnails/s; ratio %.2f (goal >= 1.2)\n",
                bestCold.seconds, ours, bestVips, theirs, ours / theirs);
    std::printf("warm:  %.1f ms (goal < 150 ms), %d decodes\n", bestWarm.seconds * 1000, bestWarm.decodes);
    std::printf("longest main-thread stall during the cold runs: %lld ms (goal < 50 ms)\n",
                static_cast<long long>(longestStall));
    return 0;
}
