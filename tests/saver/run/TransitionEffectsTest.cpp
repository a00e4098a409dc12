#include "saver/run/transitions/TransitionEffects.h"

#include "saver/run/TransitionCatalogue.h"
#include "tests/saver/run/TransitionTestSupport.h"

#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <vector>

namespace orvia {
namespace {

// Pictures of coloured blocks a few pixels wide: a picture moved, scaled or cut
// elsewhere than another effect moves it shows different blocks, as it would to the eye
// on a photo, while a single pixel more or less of an edge hardly counts.
QImage BlockPicture(int width, int height, unsigned seed) {
    constexpr int kBlock = 4;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    const int columns = (width + kBlock - 1) / kBlock;
    const int rows = (height + kBlock - 1) / kBlock;
    std::vector<QRgb> blocks(std::size_t(columns) * std::size_t(rows));
    for (QRgb& block : blocks) {
        block = qRgb(channel(random), channel(random), channel(random));
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = blocks[std::size_t(y / kBlock) * std::size_t(columns) + std::size_t(x / kBlock)];
        }
    }
    return image;
}

qint64 Difference(const QImage& a, const QImage& b) {
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(lineA[x]) - qRed(lineB[x])) + std::abs(qGreen(lineA[x]) - qGreen(lineB[x])) +
                   std::abs(qBlue(lineA[x]) - qBlue(lineB[x]));
        }
    }
    return sum;
}

struct Look {
    int code;
    std::vector<QImage> frames;
};

struct Likeness {
    int first;
    int second;
    double difference;
};

// Every listed effect must look like itself alone: rendered between the same two
// pictures at a quarter, half and three quarters of the way, each pair of effects must
// differ, on average over those frames, by at least 2.5 % of what the start and end
// pictures differ by, about a band a fortieth of the picture wide. A different edge
// (soft, zigzag, curved, pointed), shape, motion or order of reveal lies above that; the
// same wipe with a staircase edge, or a few pixels more or less of the same edge, below.
TEST(TransitionEffects, NoTwoListedEffectsLookAlike) {
    constexpr double kDistinct = 0.025;
    constexpr std::array kProgress{0.25, 0.5, 0.75};
    const QImage start = BlockPicture(96, 72, 1);
    const QImage end = BlockPicture(96, 72, 2);
    const double change = double(Difference(start, end));
    std::vector<Look> looks;
    for (const int code :
         test::CodesWhere([](const auto& entry) { return TransitionCatalogue::IsListed(entry.code); })) {
        Look look{code, {}};
        for (const double progress : kProgress) {
            look.frames.push_back(
                test::RenderTransitionFrame(TransitionEffects::RendererFor(code), start, end, progress));
        }
        looks.push_back(std::move(look));
    }
    ASSERT_EQ(looks.size(), 208u);
    std::vector<Likeness> alike;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            double difference = 0.0;
            for (std::size_t f = 0; f < kProgress.size(); ++f) {
                difference += double(Difference(looks[i].frames[f], looks[j].frames[f])) / change;
            }
            difference /= double(kProgress.size());
            if (difference < kDistinct) {
                alike.push_back({looks[i].code, looks[j].code, difference});
            }
        }
    }
    for (const Likeness& pair : alike) {
        ADD_FAILURE() << TransitionCatalogue::Find(pair.first)->name << " (" << pair.first << ") looks like "
                      << TransitionCatalogue::Find(pair.second)->name << " (" << pair.second << "): they differ by "
                      << pair.difference << " of a full change";
    }
}

}  // namespace
}  // namespace orvia
