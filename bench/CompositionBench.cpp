// Plain timing program: one photo-pile picture and one memory-wall picture composed at
// 1920 x 1080 and 3840 x 2160 from a sample photo, on one core. Each step is timed end
// to end as a run makes it (the pile file read back, the photo read at reduced size,
// dressed, laid down with its shadow and the picture written), over a warm disk cache,
// by the clock and in processor time, which a machine busy with other work inflates
// far less. Beside them, interleaved round by round, a bare Qt program does the least a wall
// needs (the photo read scaled to the wall's box, laid on a screen tiled with the
// texture, the picture written) as the reference, so that figures taken while the
// machine is busy still compare through the ratio.
//
// `composition_bench --pictures <folder>` also saves the last pile and wall picture of
// each size there, to look at or to compare with those of another build.
#include "saver/effects/CompositionGeometry.h"
#include "saver/effects/MemoryWall.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/effects/PhotoPile.h"
#include "saver/imaging/PictureFrames.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/settings/TSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace orvia;

constexpr int kRounds = 15;

// The processor time of the process (Qt converts large pictures on helper threads),
// kernel time (page faults, file writes) included:
// unlike the time on the clock it does not grow while other programs have the core.
double ProcessMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Best(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Series {
    std::vector<double> clock;  // milliseconds on the clock
    std::vector<double> cpu;    // milliseconds of processor time

    // Times `step`; false when the step failed.
    bool add(const std::function<bool()>& step) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ProcessMs();
        const bool done = step();
        cpu.push_back(ProcessMs() - cpuStart);
        clock.push_back(double(timer.nsecsElapsed()) / 1e6);
        return done;
    }
    void clear() {
        clock.clear();
        cpu.clear();
    }
};

// The reference: the photo read scaled into `box` by Qt's own reader, centred on a
// screen-sized canvas filled with the texture, and the canvas written as a bitmap. It
// keeps its canvas and photo from round to round, so that it does not take on the cost
// of fresh memory, which depends on what the steps before it left behind.
class BareQtWall {
public:
    BareQtWall(QString photo, QImage texture) : photo_(std::move(photo)), texture_(std::move(texture)) {}

    bool compose(QSize screen, QSize box, const QString& outputFile) {
        QImageReader reader(photo_);
        reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
        if (!reader.read(&picture_)) {
            return false;
        }
        if (canvas_.size() != screen) {
            canvas_ = QImage(screen, QImage::Format_RGB32);
        }
        QPainter painter(&canvas_);
        painter.fillRect(canvas_.rect(), QBrush(texture_));
        painter.drawImage((screen.width() - picture_.width()) / 2, (screen.height() - picture_.height()) / 2, picture_);
        painter.end();
        return QImageWriter(outputFile, "bmp").write(canvas_);
    }

private:
    QString photo_;
    QImage texture_;
    QImage picture_;
    QImage canvas_;
};

QString PicturesFolder(const QStringList& arguments) {
    const qsizetype option = arguments.indexOf(QStringLiteral("--pictures"));
    return option >= 0 && option + 1 < arguments.size() ? arguments.at(option + 1) : QString();
}

void Report(const char* what, const Series& ours, const Series& reference) {
    std::printf("  %-12s clock: best %6.1f ms, median %6.1f ms; processor: best %6.1f ms, median %6.1f ms", what,
                Best(ours.clock), Median(ours.clock), Best(ours.cpu), Median(ours.cpu));
    if (&ours != &reference) {
        std::printf("; ratio to the bare Qt wall (best processor time) %.2f", Best(ours.cpu) / Best(reference.cpu));
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QString pictures = PicturesFolder(application.arguments());
    const QString program = QStringLiteral(ORVIA_PROGRAM_DIR "/");
    const QString photo = program + QStringLiteral("Samples/Alpine Lake.jpg");
    const QString frame = QStringLiteral("Oak - 24.jpg");
    QTemporaryDir work;
    TSettings settings;
    settings.MemoryWallBGFile = program + QStringLiteral("Wallpaper/Yellow Shaded Stripes.jpg");
    BareQtWall bareQt(photo, QImage(settings.MemoryWallBGFile));
    TIEFunctions images(program);
    std::mt19937 engine(5);
    const RandomDraw random = [&engine](int bound) { return int(engine() % unsigned(bound)); };
    // A run shows one mode, so the pile and the wall each have the composer of their own run.
    PhotoComposer pileComposer(images, random);
    PhotoComposer wallComposer(images, random);
    const QString pileFile = work.filePath(QStringLiteral("~pop.bmp"));
    const QString wallFile = work.filePath(QStringLiteral("wall.bmp"));
    const QString referenceFile = work.filePath(QStringLiteral("reference.bmp"));
    PhotoPile pile(settings, pileComposer, random, pileFile);
    MemoryWall wall(settings, wallComposer, random, program + QStringLiteral("Frames/"), {frame});
    const int border = FrameWidthFromName(frame).value_or(0);
    std::printf("photo: %s, %d rounds, each round the pile, the wall and the reference in turn\n", qPrintable(photo),
                kRounds);
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        QFile::remove(pileFile);
        const QSize box = MemoryWallBox(size, settings.MemoryWallImageSize, border).photoBox;
        Series piles;
        Series walls;
        Series reference;
        int direction = 0;
        for (int round = 0; round <= kRounds; ++round) {
            const bool made = piles.add([&] { return pile.CreatePileOfPixFile(photo, size, size); }) && walls.add([&] {
                direction = direction % 4 + 1;
                return wall.CreateMemoryWallFile(photo, wallFile, size.height(), size.width(), direction, size.width());
            }) && reference.add([&] { return bareQt.compose(size, box, referenceFile); });
            if (!made) {
                std::fprintf(stderr, "a picture could not be composed\n");
                return 1;
            }
            if (round == 0) {  // the first round warms the disk cache and the readers up
                piles.clear();
                walls.clear();
                reference.clear();
            }
        }
        std::printf("%d x %d:\n", size.width(), size.height());
        Report("photo pile", piles, reference);
        Report("memory wall", walls, reference);
        Report("bare Qt wall", reference, reference);
        if (!pictures.isEmpty()) {
            const QString suffix = QStringLiteral(" %1x%2.bmp").arg(size.width()).arg(size.height());
            for (const auto& [file, name] :
                 {std::pair(pileFile, QStringLiteral("pile")), std::pair(wallFile, QStringLiteral("wall"))}) {
                const QString saved = QDir(pictures).filePath(name + suffix);
                QFile::remove(saved);
                QFile::copy(file, saved);
            }
        }
    }
    return 0;
}
