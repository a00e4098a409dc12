// Plain timing program: one photo-pile picture and one memory-wall picture composed at
// 1920 x 1080 and 3840 x 2160 from a sample photo, on one core. Each step is timed end
// to end as a run makes it (the pile file read back, the photo read at reduced size,
// dressed, laid down with its shadow and the picture written), over a warm disk cache.
#include "saver/effects/MemoryWall.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/effects/PhotoPile.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/settings/TSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace orvia;

constexpr int kRounds = 15;

// The median milliseconds of `step` over kRounds rounds, after one round to warm up.
double MedianMs(const std::function<bool()>& step) {
    if (!step()) {
        return -1;
    }
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        step();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QString program = QStringLiteral(ORVIA_PROGRAM_DIR "/");
    const QString photo = program + QStringLiteral("Samples/Alpine Lake.jpg");
    QTemporaryDir work;
    TSettings settings;
    settings.MemoryWallBGFile = program + QStringLiteral("Wallpaper/Yellow Shaded Stripes.jpg");
    TIEFunctions images(program);
    std::mt19937 engine(5);
    const RandomDraw random = [&engine](int bound) { return int(engine() % unsigned(bound)); };
    PhotoComposer composer(images, random);
    const QString pileFile = work.filePath(QStringLiteral("~pop.bmp"));
    PhotoPile pile(settings, composer, random, pileFile);
    MemoryWall wall(settings, composer, random, program + QStringLiteral("Frames/"), {QStringLiteral("Oak - 24.jpg")});
    std::printf("photo: %s\n", qPrintable(photo));
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        QFile::remove(pileFile);
        const double pileMs = MedianMs([&] { return pile.CreatePileOfPixFile(photo, size, size); });
        int direction = 0;
        const double wallMs = MedianMs([&] {
            direction = direction % 4 + 1;
            return wall.CreateMemoryWallFile(photo, pileFile, size.height(), size.width(), direction, size.width());
        });
        std::printf("%d x %d: photo pile %.1f ms, memory wall %.1f ms (median of %d)\n", size.width(), size.height(),
                    pileMs, wallMs, kRounds);
    }
    return 0;
}
