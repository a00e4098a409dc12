// What a paint of the full-screen picture view costs: the first paint of a photo
// resamples it to the screen; every later paint (captions, a window uncovered) must only
// copy the kept result.
#include "saver/run/ImageView.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// A photo-sized picture with gradients and fine detail; `variant` tells two apart.
QImage makePhoto(int variant) {
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            line[x] = qRgb(x * 255 / kPhotoWidth, y * 255 / kPhotoHeight, ((x ^ y ^ variant) & 1) ? 230 : 20);
        }
    }
    return image;
}

const QImage& cameraPhoto(int variant = 0) {
    static const QImage photos[] = {makePhoto(0), makePhoto(1)};
    return photos[variant];
}

orvia::ResampleFilter filterOf(const benchmark::State& state) {
    return static_cast<orvia::ResampleFilter>(state.range(0));
}

void prepareView(orvia::ImageView& view, orvia::ResampleFilter filter) {
    view.resize(kScreenWidth, kScreenHeight);
    view.setAutoShrink(true);
    view.setResampleFilter(filter);
    view.setBackground(Qt::black, QColor(Qt::darkBlue));
}

// Another photo on every paint, as each slide brings one: the resample is paid each time.
void BM_FirstPaintOfAPhoto(benchmark::State& state) {
    orvia::ImageView view;
    prepareView(view, filterOf(state));
    int variant = 0;
    for (auto _ : state) {
        view.setImage(cameraPhoto(variant));
        variant = 1 - variant;
        benchmark::DoNotOptimize(view.renderFrame().constBits());
    }
}
BENCHMARK(BM_FirstPaintOfAPhoto)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same photo painted again: only the background and the kept picture are copied.
void BM_RepaintOfTheSamePhoto(benchmark::State& state) {
    orvia::ImageView view;
    prepareView(view, filterOf(state));
    view.setImage(cameraPhoto());
    view.renderFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.renderFrame().constBits());
    }
}
BENCHMARK(BM_RepaintOfTheSamePhoto)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    cameraPhoto();  // the photos are made before any timing starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
