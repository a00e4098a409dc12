// Thumbnail throughput on two cores over 200 camera-sized JPEG photos: MakeThumbnailBitmap
// to 92 x 84 against two references in the same run. The first is a bare TurboJPEG decode
// at 1/8 scale, the least any JPEG thumbnailer pays (the goal is at least 0.9 of its
// throughput); the second is vipsthumbnail, a fast tool of the field, run as one process
// per core. Rounds alternate between the contenders so that a changing machine load
// touches each alike; each contender's fastest round counts. CPU time per photo is
// printed too, since another job on the machine moves it far less than the wall clock.

#include "saver/imaging/TIEFunctions.h"

#include <turbojpeg.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotoCount = 200;
constexpr int kWorkers = 2;  // one per core
constexpr int kThumbnailWidth = 92;
constexpr int kThumbnailHeight = 84;
constexpr int kJpegQuality = 90;
constexpr int kShapesPerPhoto = 40;
constexpr int kRounds = 5;
constexpr int kProcessTimeoutMs = 10 * 60 * 1000;

// Frames of 8 to 12 megapixel cameras, some held upright.
const QSize kCameraSizes[] = {{3264, 2448}, {3456, 2304}, {3648, 2736}, {3888, 2592},
                              {4000, 3000}, {2448, 3264}, {3000, 4000}};

// ---- The photos ----

QColor randomColour(QRandomGenerator& random, int alpha) {
    return QColor(random.bounded(256), random.bounded(256), random.bounded(256), alpha);
}

QRect randomBox(QSize frame, QRandomGenerator& random) {
    const int width = random.bounded(frame.width() / 20, frame.width() / 3);
    const int height = random.bounded(frame.height() / 20, frame.height() / 3);
    return QRect(random.bounded(frame.width() - width), random.bounded(frame.height() - height), width, height);
}

// A gradient with overlapping translucent shapes: edges and colour areas as in a scene.
void paintScene(QImage& picture, QRandomGenerator& random) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(0, 0, picture.width(), picture.height());
    backdrop.setColorAt(0, randomColour(random, 255));
    backdrop.setColorAt(1, randomColour(random, 255));
    painter.fillRect(picture.rect(), backdrop);
    for (int shape = 0; shape < kShapesPerPhoto; ++shape) {
        painter.setPen(QPen(randomColour(random, 255), random.bounded(1, 40)));
        painter.setBrush(randomColour(random, random.bounded(60, 256)));
        const QRect box = randomBox(picture.size(), random);
        if (shape % 3 == 0) {
            painter.drawEllipse(box);
        } else if (shape % 3 == 1) {
            painter.drawRect(box);
        } else {
            painter.drawLine(box.topLeft(), box.bottomRight());
        }
    }
}

int clampedChannel(int value) {
    return std::clamp(value, 0, 255);
}

// Sensor-like grain, mostly in brightness: it gives the entropy decoder a photo's work,
// which flat shapes alone would not.
void addGrain(QImage& picture, quint32 seed) {
    quint32 noise = seed;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 27) - 16;
            const int tint = int((noise >> 8) & 7) - 4;
            line[x] = qRgb(clampedChannel(qRed(line[x]) + grain + tint), clampedChannel(qGreen(line[x]) + grain),
                           clampedChannel(qBlue(line[x]) + grain - tint));
        }
    }
}

QImage cameraLikePicture(int index) {
    const QSize size = kCameraSizes[size_t(index) % std::size(kCameraSizes)];
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(quint32(index) + 1);
    paintScene(picture, random);
    addGrain(picture, quint32(index) * 7919u + 1u);
    return picture;
}

// Written as cameras write: 4:2:0 chroma subsampling.
bool writeJpeg(tjhandle compressor, const QImage& picture, const QString& fileName) {
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const bool compressed = tjCompress2(compressor, picture.constBits(), picture.width(), int(picture.bytesPerLine()),
                                        picture.height(), TJPF_BGRX, &jpeg, &size, TJSAMP_420, kJpegQuality, 0) == 0;
    QFile file(fileName);
    const bool written = compressed && file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(jpeg), qint64(size)) == qint64(size);
    tjFree(jpeg);
    return written;
}

QString photoPath(const QDir& folder, int index) {
    return folder.filePath(QStringLiteral("photo_%1.jpg").arg(index, 3, 10, QLatin1Char('0')));
}

// Photos are dealt out in turn, so each worker gets every size alike.
QList<QStringList> dealtShares(const QStringList& files) {
    QList<QStringList> shares(kWorkers);
    for (int index = 0; index < files.size(); ++index)
        shares[index % kWorkers].append(files[index]);
    return shares;
}

// Creating 200 photos of this size takes a while, so both cores share it.
bool writePhotos(const QStringList& files) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < kWorkers; ++worker) {
        threads.emplace_back([&files, &failures, worker] {
            tjhandle compressor = tjInitCompress();
            for (int index = worker; index < files.size(); index += kWorkers)
                failures += !writeJpeg(compressor, cameraLikePicture(index), files[index]);
            tjDestroy(compressor);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return failures == 0;
}

// ---- The contenders ----

// Our thumbnail path, each worker with its own TIEFunctions.
class OurThumbnailer {
public:
    explicit OurThumbnailer(int resampleQuality) {
        options_.width = kThumbnailWidth;
        options_.height = kThumbnailHeight;
        options_.resampleQuality = resampleQuality;
        options_.autoOrient = true;  // as vipsthumbnail does by default
    }

    int run(const QStringList& files) {
        int failures = 0;
        for (const QString& file : files)
            failures += !makeThumbnail(file);
        return failures;
    }

private:
    bool makeThumbnail(const QString& file) {
        return ie_.MakeThumbnailBitmap(thumbnail_, file, options_) && thumbnail_.width() <= kThumbnailWidth &&
               thumbnail_.height() <= kThumbnailHeight;
    }

    orvia::TIEFunctions ie_;
    orvia::ThumbnailOptions options_;
    QImage thumbnail_;
};

// The decode floor: reading the file and decoding it at 1/8 scale, nothing else, with
// the file and pixel buffers kept from one photo to the next.
class BareTurboJpeg {
public:
    BareTurboJpeg() : decoder_(tjInitDecompress()) {}
    ~BareTurboJpeg() { tjDestroy(decoder_); }
    BareTurboJpeg(const BareTurboJpeg&) = delete;
    BareTurboJpeg& operator=(const BareTurboJpeg&) = delete;

    int run(const QStringList& files) {
        int failures = 0;
        for (const QString& file : files)
            failures += !(readFile(file) && decodeEighth());
        return failures;
    }

private:
    bool readFile(const QString& fileName) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        byteCount_ = size_t(file.size());
        if (bytes_.size() < byteCount_)
            bytes_.resize(byteCount_);
        return file.read(reinterpret_cast<char*>(bytes_.data()), qint64(byteCount_)) == qint64(byteCount_);
    }

    bool decodeEighth() {
        int width = 0;
        int height = 0;
        int subsampling = 0;
        int colourspace = 0;
        if (tjDecompressHeader3(decoder_, bytes_.data(), byteCount_, &width, &height, &subsampling, &colourspace))
            return false;
        const tjscalingfactor eighth{1, 8};
        const int scaledWidth = TJSCALED(width, eighth);
        const int scaledHeight = TJSCALED(height, eighth);
        const size_t pixelBytes = size_t(scaledWidth) * size_t(scaledHeight) * 4;
        if (pixels_.size() < pixelBytes)
            pixels_.resize(pixelBytes);
        return tjDecompress2(decoder_, bytes_.data(), byteCount_, pixels_.data(), scaledWidth, 0, scaledHeight,
                             TJPF_BGRX, 0) == 0;
    }

    tjhandle decoder_;
    std::vector<unsigned char> bytes_;
    size_t byteCount_ = 0;
    std::vector<unsigned char> pixels_;
};

// One pass over all photos: every worker thread on its own share, with its own objects.
template <typename Worker>
int passOnWorkers(const std::vector<std::unique_ptr<Worker>>& workers, const QList<QStringList>& shares) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < kWorkers; ++worker) {
        threads.emplace_back(
            [&workers, &shares, &failures, worker] { failures += workers[size_t(worker)]->run(shares[worker]); });
    }
    for (std::thread& thread : threads)
        thread.join();
    return failures;
}

template <typename Worker, typename... Arguments>
std::vector<std::unique_ptr<Worker>> makeWorkers(const Arguments&... arguments) {
    std::vector<std::unique_ptr<Worker>> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.push_back(std::make_unique<Worker>(arguments...));
    return workers;
}

// vipsthumbnail shrinks JPEGs while loading them too; one process per core, each
// writing its thumbnails into `outputFolder`. Answers how many processes failed.
int passOfVipsThumbnail(const QList<QStringList>& shares, const QString& outputFolder) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& share : shares) {
        auto process = std::make_unique<QProcess>();
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(
            QStringLiteral("vipsthumbnail"),
            QStringList{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(kThumbnailWidth).arg(kThumbnailHeight),
                        QStringLiteral("-o"), outputFolder + QStringLiteral("/%s_t.jpg")} +
                share);
        processes.push_back(std::move(process));
    }
    int failures = 0;
    for (const auto& process : processes) {
        const bool finished = process->waitForFinished(kProcessTimeoutMs);
        failures += !finished || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0;
    }
    return failures;
}

// Where each contender stands in the list main() builds.
constexpr size_t kOursLanczos = 0;
constexpr size_t kOursPlain = 1;
constexpr size_t kFloor = 2;
constexpr size_t kVips = 3;

struct Contender {
    const char* name;
    std::function<int()> pass;  // one pass over all photos; answers the failures
    std::vector<double> seconds = {};
    std::vector<double> cpuSeconds = {};
    int failures = 0;
};

double toSeconds(const timeval& time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// CPU time of this process and of the finished children it has waited for: unlike the
// wall clock, it hardly moves with what else the machine is running.
double consumedCpuSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    }
    return total;
}

void timePass(Contender& contender) {
    const double cpuAtStart = consumedCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    contender.failures += contender.pass();
    contender.seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    contender.cpuSeconds.push_back(consumedCpuSeconds() - cpuAtStart);
}

double least(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double fastest(const Contender& contender) {
    return least(contender.seconds);
}

double median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// ---- The report ----

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).trimmed() : QStringLiteral("?");
}

void printPhotoSet(const QStringList& files) {
    qint64 bytes = 0;
    for (const QString& file : files)
        bytes += QFile(file).size();
    std::printf("%lld photos of 8 to 12 megapixels, quality %d, %.1f MB on average; thumbnails of %d x %d\n",
                static_cast<long long>(files.size()), kJpegQuality, double(bytes) / double(files.size()) / 1e6,
                kThumbnailWidth, kThumbnailHeight);
}

void printTable(const std::vector<Contender>& contenders, int photoCount) {
    std::printf("\n%-36s %9s %9s %11s %13s %9s\n", "contender", "fastest s", "photos/s", "median p/s", "CPU ms/photo",
                "failures");
    for (const Contender& contender : contenders) {
        std::printf("%-36s %9.3f %9.1f %11.1f %13.2f %9d\n", contender.name, fastest(contender),
                    photoCount / fastest(contender), photoCount / median(contender.seconds),
                    least(contender.cpuSeconds) * 1000 / photoCount, contender.failures);
    }
}

// Throughput ratios of our variants: the reference's fastest time over ours.
void printRatios(const std::vector<Contender>& contenders) {
    const double floorSeconds = fastest(contenders[kFloor]);
    const double vipsSeconds = fastest(contenders[kVips]);
    std::printf("\n%-36s %12s %12s\n", "throughput ratio", "/ floor", "/ vips");
    for (size_t ours : {kOursLanczos, kOursPlain}) {
        const double oursSeconds = fastest(contenders[ours]);
        std::printf("%-36s %12.2f %12.2f\n", contenders[ours].name, floorSeconds / oursSeconds,
                    vipsSeconds / oursSeconds);
    }
    std::printf("goals: at least 0.90 of the floor, above 1.00 against vipsthumbnail\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QDir photoFolder(folder.path());
    if (!folder.isValid() || !photoFolder.mkdir(QStringLiteral("thumbnails"))) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    QStringList files;
    for (int index = 0; index < kPhotoCount; ++index)
        files.append(photoPath(photoFolder, index));
    std::printf("load average before: %s\n", qPrintable(loadAverage()));
    if (!writePhotos(files)) {
        std::fprintf(stderr, "could not write the photos\n");
        return 1;
    }
    printPhotoSet(files);

    const QList<QStringList> shares = dealtShares(files);
    const QString thumbnailFolder = photoFolder.filePath(QStringLiteral("thumbnails"));
    const auto lanczos = makeWorkers<OurThumbnailer>(2);
    const auto plain = makeWorkers<OurThumbnailer>(0);
    const auto floorDecoders = makeWorkers<BareTurboJpeg>();
    std::vector<Contender> contenders = {
        {"MakeThumbnailBitmap, Lanczos 3", [&] { return passOnWorkers(lanczos, shares); }},
        {"MakeThumbnailBitmap, plain stretch", [&] { return passOnWorkers(plain, shares); }},
        {"TurboJPEG 1/8 decode (floor)", [&] { return passOnWorkers(floorDecoders, shares); }},
        {"vipsthumbnail, 2 processes", [&] { return passOfVipsThumbnail(shares, thumbnailFolder); }},
    };
    for (Contender& contender : contenders)
        contender.pass();  // warms caches and loads libraries
    for (int round = 0; round < kRounds; ++round) {
        for (Contender& contender : contenders)
            timePass(contender);
    }

    printTable(contenders, kPhotoCount);
    printRatios(contenders);
    std::printf("\nload average after: %s\n", qPrintable(loadAverage()));
    return 0;
}
