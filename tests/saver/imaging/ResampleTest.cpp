#include "saver/imaging/Resample.h"

#include "saver/imaging/ResamplerLanczos3.h"

#include <gtest/gtest.h>
#include <QSet>
#include <cstdlib>
#include <random>

namespace orvia {
namespace {

QImage checkerboard(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    return image;
}

QImage noise(int width, int height) {
    std::mt19937 random(42);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(random() % 256, random() % 256, random() % 256));
        }
    }
    return image;
}

QSet<QRgb> colours(const QImage& image) {
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            found.insert(image.pixel(x, y) | 0xff000000u);
        }
    }
    return found;
}

int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

TEST(ResampleFilterForTest, MapsQualitySetting) {
    EXPECT_EQ(ResampleFilterFor(1), ResampleFilter::FastLinear);
    EXPECT_EQ(ResampleFilterFor(2), ResampleFilter::Lanczos3);
    for (const int other : {0, 3, 7, -1}) {
        EXPECT_EQ(ResampleFilterFor(other), ResampleFilter::None) << other;
    }
}

TEST(ResamplerLanczos3Test, KeepsFlatColourFlat) {
    QImage flat(97, 61, QImage::Format_RGB32);
    flat.fill(qRgb(200, 100, 50));
    ResamplerLanczos3 resampler;
    for (const QSize size : {QSize(31, 17), QSize(150, 100), QSize(97, 20), QSize(2, 1)}) {
        const QImage result = resampler.resample(flat, size.width(), size.height());
        ASSERT_EQ(result.size(), size);
        EXPECT_EQ(colours(result), QSet<QRgb>{qRgb(200, 100, 50)}) << size.width() << "x" << size.height();
    }
}

TEST(ResamplerLanczos3Test, IsSymmetric) {
    const QImage source = noise(120, 90);
    ResamplerLanczos3 resampler;
    for (const QSize size : {QSize(37, 29), QSize(211, 140)}) {
        const QImage direct = resampler.resample(source, size.width(), size.height());
        const QImage mirrored = resampler.resample(source.mirrored(true, true), size.width(), size.height());
        EXPECT_LE(largestChannelDifference(direct, mirrored.mirrored(true, true)), 1)
            << size.width() << "x" << size.height();
    }
}

TEST(ResamplerLanczos3Test, ShrinkingAveragesFineDetail) {
    ResamplerLanczos3 resampler;
    const QImage result = resampler.resample(checkerboard(200, 200), 50, 50);
    for (const QRgb colour : colours(result)) {
        EXPECT_NEAR(qGray(colour), 128, 3);
    }
}

TEST(ResamplerLanczos3Test, KeepsTransparency) {
    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage result = ResamplerLanczos3().resample(clear, 13, 13);
    EXPECT_TRUE(result.hasAlphaChannel());
    EXPECT_EQ(qAlpha(result.pixel(6, 6)), 0);
}

TEST(ResizeGraphicTest, FilterFollowsQualityAndSize) {
    const struct {
        int quality;
        QSize size;
        bool filtered;
    } cases[] = {{2, QSize(40, 40), true},  {1, QSize(40, 40), true}, {7, QSize(40, 40), false},
                 {0, QSize(40, 40), false}, {2, QSize(3, 3), false},  {2, QSize(40, 4), false},
                 {2, QSize(-1, 4), true}};
    for (const auto& c : cases) {
        QImage picture = checkerboard(10, 10);
        ResizeOptions options;
        options.quality = c.quality;
        ASSERT_TRUE(ResizeGraphic(picture, c.size.width(), c.size.height(), options));
        const bool onlyOriginalColours = colours(picture) == colours(checkerboard(2, 2));
        EXPECT_EQ(!onlyOriginalColours, c.filtered) << c.quality << " " << c.size.width() << "x" << c.size.height();
    }
}

TEST(ResizeGraphicTest, SizesAndFailures) {
    QImage picture = noise(400, 300);
    const qint64 original = picture.cacheKey();
    EXPECT_TRUE(ResizeGraphic(picture, 400, 300, {}));
    EXPECT_EQ(picture.cacheKey(), original);
    EXPECT_FALSE(ResizeGraphic(picture, 0, 100, {}));
    EXPECT_TRUE(ResizeGraphic(picture, 200, -1, {}));
    EXPECT_EQ(picture.size(), QSize(200, 150));
    EXPECT_TRUE(ResizeGraphic(picture, -1, 75, {}));
    EXPECT_EQ(picture.size(), QSize(100, 75));
    QImage nothing;
    EXPECT_FALSE(ResizeGraphic(nothing, 10, 10, {}));
}

TEST(ResizeGraphicTest, PixelLayoutOptions) {
    QImage mono(16, 16, QImage::Format_Mono);
    mono.fill(1);
    QImage kept = mono;
    ASSERT_TRUE(ResizeGraphic(kept, 8, 8, {}));
    EXPECT_EQ(kept.depth(), 1);
    ResizeOptions options;
    options.convert1Bit = true;
    ASSERT_TRUE(ResizeGraphic(mono, 8, 8, options));
    EXPECT_GE(mono.depth(), 24);

    QImage photo = noise(64, 48);
    options.reduceTo256 = true;
    options.quality = 2;
    ASSERT_TRUE(ResizeGraphic(photo, 32, 24, options));
    EXPECT_EQ(photo.format(), QImage::Format_Indexed8);
    EXPECT_LE(photo.colorCount(), 256);
}

TEST(FitGraphicTest, FitsIntoBoxAndEnlargesSmallOnlyWhenAsked) {
    const struct {
        QSize source;
        bool enlargeSmall;
        QSize expected;
    } cases[] = {{QSize(400, 300), false, QSize(200, 150)},
                 {QSize(100, 50), false, QSize(100, 50)},
                 {QSize(100, 50), true, QSize(200, 100)},
                 {QSize(100, 300), false, QSize(67, 200)}};
    for (const auto& c : cases) {
        QImage picture = noise(c.source.width(), c.source.height());
        ResizeOptions options;
        options.quality = 2;
        EXPECT_TRUE(FitGraphic(picture, 200, 200, options, c.enlargeSmall));
        EXPECT_EQ(picture.size(), c.expected) << c.source.width() << "x" << c.source.height();
    }
}

}  // namespace
}  // namespace orvia
