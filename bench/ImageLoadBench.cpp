// How fast a camera-sized JPEG is ready for a 1920 x 1080 screen, compared with a bare
// TurboJPEG decode at the same DCT scale (our overhead) and with vipsthumbnail run as a
// process (a fast tool of the field), and how fast picture properties are read.

#include "saver/imaging/JpegAdapter.h"
#include "saver/imaging/TIEFunctions.h"

#include <turbojpeg.h>

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

constexpr int kCameraWidth = 6000;  // 24 megapixels, 3:2
constexpr int kCameraHeight = 4000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

struct Fixture {
    QTemporaryDir folder;
    QString cameraJpeg;
    QString screenPng;
    QByteArray cameraBytes;
};

// Smooth gradients with fine sensor-like noise: compresses like a photo, unlike a flat fill.
QImage cameraLikePicture() {
    QImage picture(kCameraWidth, kCameraHeight, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < kCameraHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kCameraWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28) - 8;
            line[x] =
                qRgb(qBound(0, x * 255 / kCameraWidth + grain, 255), qBound(0, y * 255 / kCameraHeight + grain, 255),
                     qBound(0, ((x + y) / 16) % 256 + grain, 255));
        }
    }
    return picture;
}

Fixture& fixture() {
    static Fixture made = [] {
        Fixture f;
        f.cameraJpeg = f.folder.filePath(QStringLiteral("camera.jpg"));
        f.screenPng = f.folder.filePath(QStringLiteral("screen.png"));
        const QImage picture = cameraLikePicture();
        f.cameraBytes = orvia::JpegAdapter::encode(picture, 90).data;
        QFile out(f.cameraJpeg);
        out.open(QIODevice::WriteOnly);
        out.write(f.cameraBytes);
        out.close();
        QImageWriter(f.screenPng).write(picture.scaled(kScreenWidth, kScreenHeight));
        return f;
    }();
    return made;
}

void BM_LoadImageForDisplay(benchmark::State& state) {
    orvia::TIEFunctions ie;
    orvia::TImageIO io;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ie.LoadImageForDisplay(io, fixture().cameraJpeg, false, true, kScreenWidth, kScreenHeight));
    }
}
BENCHMARK(BM_LoadImageForDisplay)->Unit(benchmark::kMillisecond);

void BM_BareTurboJpeg(benchmark::State& state) {
    const QByteArray& bytes = fixture().cameraBytes;
    const int scale = orvia::JpegAdapter::scaleFor(kCameraWidth, kCameraHeight, kScreenWidth, kScreenHeight);
    const int width = (kCameraWidth + scale - 1) / scale;
    const int height = (kCameraHeight + scale - 1) / scale;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        const int failed =
            tjDecompress2(decoder, reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<unsigned long>(bytes.size()), pixels.data(), width, 0, height, TJPF_BGRX, 0);
        if (failed)
            state.SkipWithError(tjGetErrorStr2(decoder));
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(decoder);
}
BENCHMARK(BM_BareTurboJpeg)->Unit(benchmark::kMillisecond);

void BM_VipsThumbnailProcess(benchmark::State& state) {
    const QString output = fixture().folder.filePath(QStringLiteral("vips.jpg"));
    for (auto _ : state) {
        QProcess vips;
        vips.start(QStringLiteral("vipsthumbnail"),
                   {fixture().cameraJpeg, QStringLiteral("--size"),
                    QStringLiteral("%1x%2").arg(kScreenWidth).arg(kScreenHeight), QStringLiteral("-o"), output});
        if (!vips.waitForFinished(60000) || vips.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail did not run");
            break;
        }
    }
}
BENCHMARK(BM_VipsThumbnailProcess)->Unit(benchmark::kMillisecond);

void BM_GetImageProperties(benchmark::State& state) {
    orvia::TIEFunctions ie;
    const QString file = state.range(0) == 0 ? fixture().cameraJpeg : fixture().screenPng;
    for (auto _ : state)
        benchmark::DoNotOptimize(ie.GetImageProperties(file));
    state.SetLabel(state.range(0) == 0 ? "24 MP JPEG" : "1920x1080 PNG");
}
BENCHMARK(BM_GetImageProperties)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then how the display load compares with the two references.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ours = seconds_["BM_LoadImageForDisplay"];
        printRatio("LoadImageForDisplay / bare TurboJPEG", ours, seconds_["BM_BareTurboJpeg"]);
        printRatio("LoadImageForDisplay / vipsthumbnail process", ours, seconds_["BM_VipsThumbnailProcess"]);
    }

private:
    static void printRatio(const char* what, double numerator, double denominator) {
        if (numerator > 0 && denominator > 0)
            std::printf("%-45s %.2f\n", what, numerator / denominator);
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
