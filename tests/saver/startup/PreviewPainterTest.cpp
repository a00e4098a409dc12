#include "saver/startup/PreviewPainter.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QRandomGenerator>
#include <vector>

namespace orvia {
namespace {

const QSize kWindowSize(152, 112);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 128, 0);
const QSize kPictureSize(153, 113);

// Hands out scripted positions and records every bound asked for; past the script
// it answers 0.
struct ScriptedRandom {
    std::vector<int> answers;
    std::vector<int> bounds;

    PreviewPainter::RandomBelow source() {
        return [this](int bound) {
            const int answer = bounds.size() < answers.size() ? answers[bounds.size()] : 0;
            bounds.push_back(bound);
            return answer;
        };
    }
};

int countPixels(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

int differingPixels(const QImage& picture, const QImage& other) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

QImage bluePicture() {
    return PreviewPainter::GeneratedPicture(kPictureSize, QColor(kBlue), Qt::white);
}

QImage greenPicture() {
    return PreviewPainter::GeneratedPicture(kPictureSize, QColor(kGreen), Qt::yellow);
}

// The smallest rectangle holding every pixel that differs from `background`.
QRect inkBounds(const QImage& picture, QRgb background) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QByteArray bitmapOf(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

void runFrames(PreviewPainter& painter, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        painter.nextFrame();
    }
}

TEST(PreviewPainter, PicturesAreOnePixelLargerThanTheWindowArea) {
    ScriptedRandom random;
    PreviewPainter painter(kWindowSize, test::freshFolder("program") + "/", random.source());
    painter.nextFrame();
    EXPECT_EQ(painter.shownPicture().size(), QSize(153, 113));
    EXPECT_EQ(painter.incomingPicture().size(), QSize(153, 113));
    EXPECT_EQ(painter.drawingRect(), QRect(0, 0, 152, 112));
}

TEST(PreviewPainter, CopiesEachPixelAtTheSamePlaceFromTheIncomingPicture) {
    ScriptedRandom random{{152, 112}, {}};
    PreviewPainter painter(kWindowSize, test::freshFolder("program") + "/", random.source());
    painter.nextFrame();
    EXPECT_EQ(random.bounds, (std::vector<int>{153, 113}));
    QImage expected = bluePicture();
    expected.setPixel(152, 112, kGreen);
    EXPECT_EQ(painter.shownPicture(), expected);
    EXPECT_EQ(painter.incomingPicture(), greenPicture());
}

struct FrameCase {
    int frame;
    int pixelsCopied;
};

void PrintTo(const FrameCase& frameCase, std::ostream* out) {
    *out << "frame " << frameCase.frame;
}

class PreviewPainterRate : public testing::TestWithParam<FrameCase> {};

// The rate starts at 1 and grows by half a percent a frame: 1.005^139 just passes 2,
// 1.005^1500 is 1774.5; the next frame starts a new cycle at rate 1 again.
TEST_P(PreviewPainterRate, CopiesTheTruncatedRateOfPixelsPerFrame) {
    ScriptedRandom random;
    PreviewPainter painter(kWindowSize, test::freshFolder("program") + "/", random.source());
    runFrames(painter, GetParam().frame - 1);
    random.bounds.clear();
    painter.nextFrame();
    EXPECT_EQ(random.bounds.size(), 2u * GetParam().pixelsCopied);
}

INSTANTIATE_TEST_SUITE_P(Cycle, PreviewPainterRate,
                         testing::Values(FrameCase{1, 1}, FrameCase{139, 1}, FrameCase{140, 2}, FrameCase{1501, 1774},
                                         FrameCase{1502, 1}));

TEST(PreviewPainter, WithoutPictureFilesDissolvesBlueIntoGreenAndBack) {
    QRandomGenerator generator(4711);
    PreviewPainter painter(kWindowSize, test::freshFolder("program") + "/",
                           [&](int bound) { return generator.bounded(bound); });
    painter.nextFrame();
    EXPECT_LE(differingPixels(painter.shownPicture(), bluePicture()), 1);
    EXPECT_EQ(painter.incomingPicture(), greenPicture());

    runFrames(painter, 1500);
    EXPECT_EQ(painter.shownPicture(), greenPicture()) << "the cycle ends fully dissolved";

    painter.nextFrame();
    EXPECT_LE(differingPixels(painter.shownPicture(), greenPicture()), 1);
    EXPECT_EQ(painter.incomingPicture(), bluePicture());
}

TEST(PreviewPainter, ShowsPictureFilesScaledAndGeneratesWhatCannotBeRead) {
    const QString folder = test::freshFolder("program") + "/";
    test::writeFile(folder + "Orvia.res", bitmapOf(QSize(10, 8), Qt::red));
    test::writeFile(folder + "Orvia2.res", "not a bitmap");
    ScriptedRandom random;
    PreviewPainter painter(kWindowSize, folder, random.source());
    painter.nextFrame();
    EXPECT_EQ(countPixels(painter.shownPicture(), qRgb(255, 0, 0)), 153 * 113 - 1) << "one pixel copied";
    EXPECT_EQ(painter.incomingPicture(), greenPicture());

    runFrames(painter, 1501);
    EXPECT_EQ(countPixels(painter.incomingPicture(), qRgb(255, 0, 0)), 153 * 113) << "the files swap roles";
    EXPECT_EQ(differingPixels(painter.shownPicture(), greenPicture()), 1);
}

TEST(PreviewPainter, GeneratedPictureWritesTheNameFromItsTopLeftAt15And30) {
    const QImage picture = bluePicture();
    EXPECT_EQ(picture.pixel(0, 0), kBlue);
    EXPECT_GT(countPixels(picture, qRgb(255, 255, 255)), 50) << "28-point white text has solid strokes";
    const QRect ink = inkBounds(picture, kBlue);
    EXPECT_GE(ink.left(), 15);
    EXPECT_LE(ink.left(), 22);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.top(), 42);
    EXPECT_GT(ink.height(), 20) << "28 points are about 37 pixels";
}

}  // namespace
}  // namespace orvia
