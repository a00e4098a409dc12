#include "saver/run/GifAnimation.h"
#include "saver/run/GifFrameReader.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

namespace orvia {
namespace {

const QList<QColor> kFrameColours = {Qt::red,     Qt::green, Qt::blue,  Qt::yellow,   Qt::cyan,
                                     Qt::magenta, Qt::white, Qt::black, Qt::darkGray, Qt::darkRed};

// An 8 x 8 GIF made by ImageMagick, one plain frame per colour, each delay before its
// frame as "-delay" takes it.
QString makeGif(const QString& name, const QList<QColor>& colours, const QList<int>& delays) {
    QStringList arguments{"-size", "8x8"};
    for (qsizetype i = 0; i < colours.size(); ++i) {
        arguments << "-delay" << QString::number(delays[i]) << "xc:" + colours[i].name();
    }
    const QString fileName = test::freshFolder("gif") + "/" + name;
    arguments << fileName;
    QProcess convert;
    convert.start("convert", arguments);
    EXPECT_TRUE(convert.waitForFinished(30000) && convert.exitCode() == 0)
        << convert.readAllStandardError().toStdString();
    return fileName;
}

// Ten frames of half a second, made once: ImageMagick takes a second or more to start.
const QString& tenFrameGif() {
    static const QString fileName = makeGif("ten.gif", kFrameColours, QList<int>(kFrameColours.size(), 50));
    return fileName;
}

bool showsColour(const QImage& frame, const QColor& colour) {
    return !frame.isNull() && frame.pixelColor(4, 4).rgb() == colour.rgb();
}

TEST(GifFrameReader, ReadsFramesInOrderWrapsAndGoesBack) {
    GifFrameReader reader;
    ASSERT_TRUE(reader.open(tenFrameGif()));
    ASSERT_EQ(reader.frameCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(showsColour(reader.frame(i), kFrameColours[i])) << i;
        EXPECT_EQ(reader.delayHundredths(i), 50) << i;
    }
    EXPECT_TRUE(showsColour(reader.frame(0), kFrameColours[0])) << "wrapped to the first";
    EXPECT_TRUE(showsColour(reader.frame(6), kFrameColours[6])) << "skipping forward";
    EXPECT_TRUE(showsColour(reader.frame(2), kFrameColours[2])) << "going back";
    EXPECT_TRUE(reader.frame(10).isNull());
    EXPECT_TRUE(reader.frame(-1).isNull());
    EXPECT_EQ(reader.delayHundredths(10), 0);
}

TEST(GifFrameReader, EachFrameHasItsOwnStoredDelay) {
    GifFrameReader reader;
    ASSERT_TRUE(reader.open(makeGif("delays.gif", {Qt::red, Qt::green, Qt::blue}, {7, 30, 0})));
    EXPECT_EQ(reader.delayHundredths(0), 7);
    EXPECT_EQ(reader.delayHundredths(1), 30);
    EXPECT_EQ(reader.delayHundredths(2), 0);
    EXPECT_EQ(GifAnimation::FrameIntervalMs(reader.delayHundredths(2)), 1);
}

TEST(GifFrameReader, AnimatesTheFileForTheTimeOfTheSlide) {
    GifFrameReader reader;
    ASSERT_TRUE(reader.open(tenFrameGif()));
    GifAnimation animation;
    animation.start(reader.frameCount());
    int elapsedMs = 0;
    for (;;) {
        const int frameMs = GifAnimation::FrameIntervalMs(reader.delayHundredths(animation.frameIndex()));
        elapsedMs += frameMs;
        const std::optional<int> next = animation.advance(true, frameMs, 2000);
        if (!next) {
            break;
        }
        ASSERT_TRUE(showsColour(reader.frame(*next), kFrameColours[*next])) << *next;
    }
    EXPECT_EQ(animation.framesShown(), 5);
    EXPECT_EQ(elapsedMs, 3000) << "the tick that stops it comes one frame after the slide time";
}

TEST(GifFrameReader, BrokenFilesGiveNullFramesNotCrashes) {
    const QByteArray whole = test::readFile(tenFrameGif());
    const QString folder = test::freshFolder("broken");

    GifFrameReader reader;
    test::writeFile(folder + "/cut.gif", whole.left(whole.size() * 6 / 10));
    ASSERT_TRUE(reader.open(folder + "/cut.gif"));
    const int complete = reader.frameCount();
    EXPECT_GT(complete, 0);
    EXPECT_LT(complete, 10) << "the frame cut off is not counted";
    for (int i = 0; i < complete; ++i) {
        EXPECT_TRUE(showsColour(reader.frame(i), kFrameColours[i])) << i;
    }
    EXPECT_TRUE(reader.frame(complete).isNull());

    test::writeFile(folder + "/header.gif", whole.left(20));
    test::writeFile(folder + "/text.gif", "not a picture");
    for (const QString& name : {folder + "/header.gif", folder + "/text.gif", folder + "/missing.gif"}) {
        EXPECT_FALSE(reader.open(name)) << name.toStdString();
        EXPECT_EQ(reader.frameCount(), 0);
        EXPECT_TRUE(reader.frame(0).isNull());
    }

    test::writeFile(folder + "/vanishing.gif", whole);
    ASSERT_TRUE(reader.open(folder + "/vanishing.gif"));
    EXPECT_FALSE(reader.frame(1).isNull());
    QFile::remove(folder + "/vanishing.gif");
    EXPECT_TRUE(reader.frame(0).isNull()) << "going back reopens the file, which is gone";
}

}  // namespace
}  // namespace orvia
