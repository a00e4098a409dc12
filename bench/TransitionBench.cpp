// Plain timing program: milliseconds per frame of every transition effect at 1920 x 1080
// and 3840 x 2160 on one core, next to a plain 32-bit cross-fade blend of the same size
// (the memory floor of an effect that touches every pixel).
#include "saver/run/TransitionCatalogue.h"
#include "saver/run/transitions/PixelRows.h"
#include "saver/run/transitions/TransitionEffects.h"

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace orvia;

QImage Picture(QSize size, int variant) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = qRgb((x + variant * 90) & 0xFF, (y * 3 + variant * 40) & 0xFF, ((x ^ y) + variant * 128) & 0xFF);
        }
    }
    return image;
}

// The baseline: the whole picture blended as one run of 32-bit pixels with the
// program's vectorised blend, start x (1 - progress) + end x progress.
void PlainBlend(const TransitionFrame& frame) {
    BlendPixels(reinterpret_cast<const QRgb*>(frame.start.constBits()),
                reinterpret_cast<const QRgb*>(frame.end.constBits()), reinterpret_cast<QRgb*>(frame.out.bits()),
                int(frame.out.sizeInBytes() / 4), WeightOf(frame.progress));
}

// Milliseconds per frame over frames spread across the whole transition.
double MillisecondsPerFrame(TransitionRenderer renderer, const QImage& start, const QImage& end, QImage& out) {
    constexpr int kFrames = 24;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kFrames; ++i) {
        renderer(TransitionFrame{start, end, (i + 0.5) / kFrames, 7, out});
    }
    return double(clock.nsecsElapsed()) / 1e6 / kFrames;
}

void Measure(QSize size) {
    const QImage start = Picture(size, 0);
    const QImage end = Picture(size, 1);
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::black);  // its pages are mapped before any timing
    const double blend = MillisecondsPerFrame(PlainBlend, start, end, out);
    std::printf("\n%d x %d: plain blend %.2f ms per frame\n", size.width(), size.height(), blend);
    std::vector<double> times;
    for (const TransitionCatalogue::Entry* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end();
         ++entry) {
        const TransitionRenderer renderer = TransitionEffects::RendererFor(entry->code);
        if (!renderer) {
            std::printf("%3d %-45s no renderer\n", entry->code, entry->name);
            continue;
        }
        const double ms = MillisecondsPerFrame(renderer, start, end, out);
        times.push_back(ms);
        std::printf("%3d %-45s %7.2f ms  %5.1fx blend%s\n", entry->code, entry->name, ms, ms / blend,
                    ms > 1000.0 / 60 ? "  SLOWER THAN 60 FPS" : "");
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        const double median = times[times.size() / 2];
        std::printf("median effect %.2f ms (%.1fx blend, %.0f frames per second); slowest %.2f ms\n", median,
                    median / blend, 1000.0 / median, times.back());
    }
}

}  // namespace

int main() {
    Measure(QSize(1920, 1080));
    Measure(QSize(3840, 2160));
    return 0;
}
