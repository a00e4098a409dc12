/*
 * Tests PhotoPile::CreatePileOfPixFile, which lays each photo onto a pile bitmap kept in a file
 * and counts the photos in the current pile. The fixture gives a plain dark blue background, a
 * pile of up to 100 photos, photos sized to 25 percent, turning up to 30, and no greying. A fixed
 * seed shared by the composer and the pile makes every layout repeat. The tests cover the pile
 * growing, restarting when its limit is one, restarting when its file is deleted, and picking up a
 * file someone else changed. They also check that an unreadable photo leaves the pile alone, that
 * a missing texture still gets the photo, and that a grey share of 100 greys every photo.
 */
#include "saver/effects/PhotoPile.h"

#include "saver/effects/PhotoComposer.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/settings/TSettings.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace orvia {
namespace {

// This is the same colour as BackgroundColour 0x00800000, which read as 00BBGGRR is blue 128.
constexpr QRgb kBackground = qRgb(0, 0, 128);

// A pile on a plain dark blue canvas of 640 x 480, the photos solid yellow.
class PhotoPileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(qRgb(250, 220, 0));
        ASSERT_TRUE(photo.save(photoFile(), "JPEG", 95));
        settings_.BackgroundColour = 0x00800000;  // 00BBGGRR
        // Equal first and second colours give a solid fill rather than a gradient.
        settings_.BackgroundColour2 = settings_.BackgroundColour;
        settings_.MaximumPileOfPix = 100;
        settings_.PileOfPixImageSize = 25;
        settings_.PileOfPixMaxRotate = 30;
        settings_.PileOfPixMaxBAndW = 0;
    }

    QString photoFile() const { return folder_ + "photo.jpg"; }
    QString pileFile() const { return folder_ + "~pop.bmp"; }
    QImage pile() const { return QImage(pileFile()).convertToFormat(QImage::Format_RGB32); }

    static int yellowPixels(const QImage& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Blue below 60 rejects the dark blue background, and the red and green floors
                // reject a greyed photo.
                count += qRed(pixel) > 200 && qGreen(pixel) > 180 && qBlue(pixel) < 60;
            }
        }
        return count;
    }

    // The pile file is drawn at 640 x 480. The test comment below puts the box at 25 percent of
    // 960, the height of the second size.
    bool addPhoto() { return pile_.CreatePileOfPixFile(photoFile(), QSize(640, 480), QSize(1280, 960)); }

    QString folder_ = test::freshFolder("pile") + "/";
    TSettings settings_;
    TIEFunctions images_;
    std::mt19937 engine_{99};
    // Draws are taken modulo bound, so bound has to be positive.
    RandomDraw random_ = [this](int bound) { return int(engine_() % unsigned(bound)); };
    PhotoComposer composer_{images_, random_};
    PhotoPile pile_{settings_, composer_, random_, pileFile()};
};

TEST_F(PhotoPileTest, PhotosLandOnTheSamePileUntilItIsFull) {
    ASSERT_TRUE(addPhoto());
    const QImage first = pile();
    ASSERT_EQ(first.size(), QSize(640, 480));
    EXPECT_EQ(first.pixel(639, 479), kBackground) << "the bottom-right 20 pixels stay clear";
    const int oneSide = 240 * 160;  // the photo shrunk into the 240-pixel box (25 % of 960)
    // The 10 percent tolerance leaves room for the turn and for JPEG edges.
    EXPECT_NEAR(yellowPixels(first), oneSide, oneSide / 10);
    for (int photo = 2; photo <= 4; ++photo) {
        ASSERT_TRUE(addPhoto());
    }
    EXPECT_EQ(pile_.pileCount(), 4);
    EXPECT_GT(yellowPixels(pile()), yellowPixels(first)) << "the pile grows";
    // A pile file written at another size is still the pile: later photos land on it.
    EXPECT_TRUE(pile_.CreatePileOfPixFile(photoFile(), QSize(800, 600), QSize(1280, 960)));
    EXPECT_EQ(pile().size(), QSize(640, 480));
}

TEST_F(PhotoPileTest, APileFileChangedByAnotherHandIsReadBackAsItIsNow) {
    ASSERT_TRUE(addPhoto());
    QImage replaced(640, 480, QImage::Format_RGB32);
    replaced.fill(Qt::red);
    // The replacement is the same size as the pile file, so only its contents and, below, its
    // modification time differ.
    ASSERT_TRUE(replaced.save(pileFile(), "BMP"));  // as large as the pile file it replaces
    QFile file(pileFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(addPhoto());
    EXPECT_EQ(pile().pixel(639, 479), qRgb(255, 0, 0));
    // A count of 2 shows the next photo was added to the replaced pile, not to a fresh one.
    EXPECT_EQ(pile_.pileCount(), 2);
}

TEST_F(PhotoPileTest, APileOfOneShowsEveryPhotoAloneOnAFreshCanvas) {
    settings_.MaximumPileOfPix = 1;
    const int oneSide = 240 * 160;
    for (int photo = 0; photo < 4; ++photo) {
        ASSERT_TRUE(addPhoto());
        EXPECT_NEAR(yellowPixels(pile()), oneSide, oneSide / 10) << "photo " << photo;
        EXPECT_EQ(pile_.pileCount(), 1);
    }
}

TEST_F(PhotoPileTest, ADeletedPileFileStartsANewPile) {
    ASSERT_TRUE(addPhoto());
    ASSERT_TRUE(addPhoto());
    ASSERT_TRUE(QFile::remove(pileFile()));  // what the "0" key does
    ASSERT_TRUE(addPhoto());
    EXPECT_EQ(pile_.pileCount(), 1);
    // 240 * 16 is 10 percent of one photo's 240 * 160 pixels.
    EXPECT_NEAR(yellowPixels(pile()), 240 * 160, 240 * 16);
}

TEST_F(PhotoPileTest, AnUnreadablePhotoLeavesThePileAsItWas) {
    ASSERT_TRUE(addPhoto());
    const QByteArray before = test::readFile(pileFile());
    test::writeFile(folder_ + "broken.jpg", "no picture here");
    // The pile file has to stay byte for byte the same, and the count has to stay at 1.
    EXPECT_FALSE(pile_.CreatePileOfPixFile(folder_ + "broken.jpg", QSize(640, 480), QSize(1280, 960)));
    EXPECT_EQ(test::readFile(pileFile()), before);
    EXPECT_EQ(pile_.pileCount(), 1);
}

TEST_F(PhotoPileTest, ATextureThatCannotBeReadStillGetsThePhoto) {
    settings_.PileOfPixBGFile = folder_ + "missing texture.jpg";
    ASSERT_TRUE(addPhoto());
    EXPECT_GT(yellowPixels(pile()), 0);
}

TEST_F(PhotoPileTest, AGreyShareOfAHundredGreysEveryPhoto) {
    settings_.PileOfPixMaxBAndW = 100;
    ASSERT_TRUE(addPhoto());
    EXPECT_EQ(yellowPixels(pile()), 0);
}

}  // namespace
}  // namespace orvia
