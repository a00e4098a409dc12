// How long resizing a camera photo to the screen takes with the Lanczos-3 resampler,
// next to Qt's own smooth scaling of the same picture. A slideshow resizes every photo
// it shows, so this is paid once per slide.
#include "saver/imaging/Resample.h"

#include <benchmark/benchmark.h>
#include <QImage>

namespace {

constexpr int kSourceWidth = 6000;
constexpr int kSourceHeight = 4000;
constexpr int kTargetWidth = 1920;
constexpr int kTargetHeight = 1280;

// A photo-sized picture with gradients and fine detail, built once.
const QImage& cameraPhoto() {
    static const QImage photo = [] {
        QImage image(kSourceWidth, kSourceHeight, QImage::Format_RGB32);
        for (int y = 0; y < kSourceHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kSourceWidth; ++x) {
                line[x] = qRgb(x * 255 / kSourceWidth, y * 255 / kSourceHeight, ((x ^ y) & 1) ? 230 : 20);
            }
        }
        return image;
    }();
    return photo;
}

void BM_Lanczos3ResizeGraphic(benchmark::State& state) {
    orvia::ResizeOptions options;
    options.quality = 2;
    for (auto _ : state) {
        QImage picture = cameraPhoto();
        orvia::ResizeGraphic(picture, kTargetWidth, kTargetHeight, options);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_Lanczos3ResizeGraphic)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtSmoothScaled(benchmark::State& state) {
    for (auto _ : state) {
        const QImage scaled =
            cameraPhoto().scaled(kTargetWidth, kTargetHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_QtSmoothScaled)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
