/*
 * Tests MemoryWall, which writes a wall picture: a texture or background colour with the photo
 * framed and centred. The frame picture's name carries its border width. Successive walls move the
 * texture's tiling in a direction so that neighbouring walls line up. The fixture saves a frame, a
 * solid photo and a texture whose pixels encode their own column and row. The composer and the
 * wall share a scripted RandomDraw fed from draws_. Further tests cover PhotoCompositions choosing
 * work by display mode, and LoadFrameList.
 */
#include "saver/effects/MemoryWall.h"

#include "saver/effects/FrameList.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/effects/PhotoCompositions.h"
#include "saver/effects/PhotoPile.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/settings/TSettings.h"
#include "tests/support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <deque>

namespace orvia {
namespace {

constexpr QRgb kFrameColour = qRgb(90, 60, 30);
constexpr QRgb kPhotoColour = qRgb(30, 200, 60);

// Walls of 400 x 300 with a 20-pixel frame; the texture's pixels carry their own
// column in red and row in blue, so a wall tells which part of the texture lies where.
class MemoryWallTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage frame(100, 100, QImage::Format_RGB32);
        frame.fill(kFrameColour);
        test::writeFile(framesFolder_ + "keep", "");
        // The name's trailing number is the frame's border width; a name without one makes no
        // wall.
        ASSERT_TRUE(frame.save(framesFolder_ + "Brown - 20.png"));
        QImage photo(200, 150, QImage::Format_RGB32);
        photo.fill(kPhotoColour);
        ASSERT_TRUE(photo.save(photoFile()));
        QImage texture(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Red is 4 x column (0 to 252) and blue 4 x row (0 to 188), so dividing by 4
                // recovers the texture position; green is always 0.
                texture.setPixel(x, y, qRgb(x * 4, 0, y * 4));
            }
        }
        ASSERT_TRUE(texture.save(folder_ + "texture.png"));
        settings_.MemoryWallBGFile = folder_ + "texture.png";
        settings_.MemoryWallImageSize = 50;
        settings_.MemoryWallMaxBAndW = 0;
    }

    QString photoFile() const { return folder_ + "photo.png"; }
    QString wallFile() const { return folder_ + "~pop.bmp"; }
    // Converting lets pixel() be compared with opaque qRgb values whatever format the bitmap loads
    // in.
    QImage wallPicture() const { return QImage(wallFile()).convertToFormat(QImage::Format_RGB32); }

    // Every copy captures this and shares draws_; a draw is taken modulo its bound, and an empty
    // queue answers 0.
    RandomDraw scripted() {
        return [this](int bound) {
            if (draws_.empty()) {
                return 0;
            }
            const int next = draws_.front() % bound;
            draws_.pop_front();
            return next;
        };
    }

    // Members are built in declaration order: framesFolder_ needs folder_, and wall_ needs
    // settings_ and composer_.
    QString folder_ = test::freshFolder("wall") + "/";
    QString framesFolder_ = folder_ + "Frames/";
    TSettings settings_;
    TIEFunctions images_;
    std::deque<int> draws_;
    PhotoComposer composer_{images_, scripted()};
    MemoryWall wall_{settings_, composer_, scripted(), framesFolder_, {"Brown - 20.png"}};
};

TEST_F(MemoryWallTest, ThePhotoHangsFramedInTheMiddleOfTheWall) {
    // Height 300 and width 400, direction 0 for the first wall; the last argument equals the width
    // in every call here.
    ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, 0, 400));
    const QImage picture = wallPicture();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    // The box of 200 x 150 less the frame leaves 160 x 110; the photo shrinks to 146 x 110,
    // framed to 186 x 150 and centred at (107, 75).
    EXPECT_EQ(picture.pixel(200, 150), kPhotoColour);
    // Inside the left frame, which spans x 107 to 126.
    EXPECT_EQ(picture.pixel(110, 150), kFrameColour);
    // In the top frame, rows 75 to 94.
    EXPECT_EQ(picture.pixel(200, 78), kFrameColour);
    // The photo's first column is 127, just past the frame.
    EXPECT_EQ(picture.pixel(128, 150), kPhotoColour);
    // The frame's last row: 75 + 150 - 1 = 224.
    EXPECT_EQ(picture.pixel(200, 224), kFrameColour);
    EXPECT_NE(picture.pixel(200, 60), kFrameColour) << "wall above the frame";
    // Texture pixels all have green 0, so this corner shows texture.
    EXPECT_EQ(qGreen(picture.pixel(5, 5)), 0) << "the texture covers the wall";
}

TEST_F(MemoryWallTest, AFrameTooLargeForTheBoxIsLeftOff) {
    settings_.MemoryWallImageSize = 10;  // a box of 40 x 30 cannot hold two 20-pixel borders
    ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, 0, 400));
    const QImage picture = wallPicture();
    EXPECT_EQ(picture.pixel(200, 150), kPhotoColour);
    // Unframed, the photo shrinks to the 40 x 30 box, centred at (400 - 40) / 2 = 180.
    EXPECT_EQ(picture.pixel(181, 150), kPhotoColour) << "40 x 30 photo from x 180";
    EXPECT_NE(picture.pixel(178, 150), kFrameColour);
}

TEST_F(MemoryWallTest, ConsecutiveWallsMeetWithoutASeam) {
    ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, 0, 400));
    QImage last = wallPicture();
    // Covers each direction, with repeats and reversals.
    for (const int direction : {1, 2, 3, 4, 1, 1, 4, 3, 2}) {
        ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, direction, 400));
        const QImage next = wallPicture();
        // Directions 1 and 3 meet side by side, 2 and 4 top to bottom.
        const bool across = direction % 2 == 1;
        // For 1 and 2 the earlier wall lies left of or above the seam; for 3 and 4 the new one
        // does.
        const QImage& first = direction <= 2 ? last : next;  // left of or above the seam
        const QImage& second = direction <= 2 ? next : last;
        for (int i = 0; i < (across ? 300 : 400); i += 7) {
            const QRgb end = across ? first.pixel(399, i) : first.pixel(i, 299);
            const QRgb start = across ? second.pixel(0, i) : second.pixel(i, 0);
            if (across) {
                // The column after the seam must follow the last one before it, wrapping from
                // texture column 63 to 0, on the same texture row.
                ASSERT_EQ(qRed(start) / 4, (qRed(end) / 4 + 1) % 64) << "direction " << direction << " row " << i;
                ASSERT_EQ(qBlue(start), qBlue(end));
            } else {
                // Likewise down: the texture row after the seam follows the one before it,
                // wrapping from row 47 to 0, in the same column.
                ASSERT_EQ(qBlue(start) / 4, (qBlue(end) / 4 + 1) % 48) << "direction " << direction << " col " << i;
                ASSERT_EQ(qRed(start), qRed(end));
            }
        }
        last = next;
    }
}

// A failed wall must leave the file from before untouched.
TEST_F(MemoryWallTest, NoWallWithoutFramesOrWithAFrameThatHasNoBorderInItsName) {
    test::writeFile(wallFile(), "previous wall");
    for (const QStringList& frames : {QStringList(), QStringList{"Brown.png"}}) {
        wall_.setFrames(frames);
        EXPECT_FALSE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, 1, 400));
        EXPECT_EQ(test::readFile(wallFile()), "previous wall");
    }
}

TEST_F(MemoryWallTest, AFailedWallLeavesTheTextureWhereTheLastWallHadIt) {
    ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, 0, 400));
    const WallTiling shown = wall_.tiling();
    EXPECT_FALSE(wall_.CreateMemoryWallFile(folder_ + "missing.png", wallFile(), 300, 400, 1, 400));
    // The failed wall must not advance the tiling, so the next wall still meets the one shown.
    EXPECT_EQ(wall_.tiling(), shown);
}

// Each wall is drawn in the buffer of the last one, so nothing of the last wall may show
// through what the next one is papered with.
TEST_F(MemoryWallTest, ANewWallShowsNothingOfTheLastOne) {
    ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), 300, 400, 0, 400));
    constexpr TColor kBlue = 0xFF0000;  // Windows colours read 0x00BBGGRR
    struct Case {
        const char* what;
        QString texture;
        TColor colour;
        QSize canvas;
        QRgb corner;
    };
    // An unreadable texture gives black, no texture gives the background colour, and clNone gives
    // black; a new size must be covered whole.
    for (const Case& c : {Case{"the texture cannot be read", folder_ + "missing.png", kBlue, {400, 300}, qRgb(0, 0, 0)},
                          Case{"no texture", QString(), kBlue, {400, 300}, qRgb(0, 0, 255)},
                          Case{"no texture, no colour", QString(), clNone, {400, 300}, qRgb(0, 0, 0)},
                          Case{"another size, no texture", QString(), kBlue, {320, 240}, qRgb(0, 0, 255)}}) {
        settings_.MemoryWallBGFile = c.texture;
        // Both background colours are set alike, so whichever one is used gives the same corner.
        settings_.BackgroundColour = settings_.BackgroundColour2 = c.colour;
        ASSERT_TRUE(wall_.CreateMemoryWallFile(photoFile(), wallFile(), c.canvas.height(), c.canvas.width(), 1,
                                               c.canvas.width()))
            << c.what;
        const QImage picture = wallPicture();
        EXPECT_EQ(picture.size(), c.canvas) << c.what;
        // Opposite corners, so a smaller canvas cannot keep edges of the 400 x 300 wall.
        EXPECT_EQ(picture.pixel(5, 5), c.corner) << c.what;
        EXPECT_EQ(picture.pixel(c.canvas.width() - 5, c.canvas.height() - 5), c.corner) << c.what;
    }
}

TEST_F(MemoryWallTest, TheFirstWallOfARunComesStillAndEveryLaterOnePushedIn) {
    PhotoCompositions compositions(settings_, images_, scripted(), framesFolder_);
    compositions.setFrames({"Brown - 20.png"});
    // Going by the results below, the last field 0 marks the first step of a run, which comes
    // still.
    const CompositionRequest first{photoFile(), QSize(400, 300), QSize(400, 300), 0};
    draws_ = {2};
    const ComposedPhoto still = compositions.compose(DisplayMode::MemoryWall, first);
    EXPECT_TRUE(still.made);
    EXPECT_TRUE(still.wallStep);
    EXPECT_EQ(still.pushEffect, 0);
    // The wall is written to PileOfPixFile().
    EXPECT_TRUE(QFile::exists(PileOfPixFile()));
    // Later steps push with the same effects, for draws 0 to 3, as DrawWallDirection gives.
    for (const auto& [draw, effect] : {std::pair{0, 19}, {1, 23}, {2, 17}, {3, 21}}) {
        draws_ = {draw};
        const ComposedPhoto pushed =
            compositions.compose(DisplayMode::MemoryWall, {photoFile(), QSize(400, 300), QSize(400, 300), 1});
        EXPECT_EQ(pushed.pushEffect, effect);
    }
    const ComposedPhoto onPile =
        compositions.compose(DisplayMode::PhotoPile, {photoFile(), QSize(400, 300), QSize(400, 300), 3});
    EXPECT_TRUE(onPile.made);
    EXPECT_FALSE(onPile.wallStep);
    EXPECT_EQ(onPile.pushEffect, 0);
    // Full screen is not composed, so nothing is made.
    EXPECT_FALSE(compositions.compose(DisplayMode::FullScreen, first).made);
}

TEST(FrameList, TheChosenFramesOrElseEveryFramePictureInTheFolder) {
    const QString folder = test::freshFolder("framelist") + "/";
    for (const char* name : {"Oak - 24.jpg", "Gilt - 30.PNG", "notes.txt", "Walnut - 36.bmp"}) {
        test::writeFile(folder + "Frames/" + name, "x");
    }
    const QString dat = folder + "Frames.dat";
    // Without a list file, every picture in the folder is taken, whatever the extension's case, in
    // name order; notes.txt is left out.
    EXPECT_EQ(LoadFrameList(dat, folder + "Frames/"),
              (QStringList{"Gilt - 30.PNG", "Oak - 24.jpg", "Walnut - 36.bmp"}));
    test::writeFile(dat, "");
    // An empty list file falls back to the whole folder.
    EXPECT_EQ(LoadFrameList(dat, folder + "Frames/").size(), 3);
    test::writeFile(dat, "Oak - 24.jpg\r\nGone - 5.jpg\n");
    // Listed names are kept in file order, split on CRLF or LF, even a name whose file is not in
    // the folder.
    EXPECT_EQ(LoadFrameList(dat, folder + "Frames/"), (QStringList{"Oak - 24.jpg", "Gone - 5.jpg"}));
}

}  // namespace
}  // namespace orvia
