#include "saver/imaging/PictureFrames.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

constexpr int kWidth = 5;
constexpr int kFrameSize = 30;

// A frame picture whose four corners, four edge strips and middle differ, and whose
// top strip changes colour along x so that tiling from the wrong place shows.
QImage framePicture() {
    QImage frame(kFrameSize, kFrameSize, QImage::Format_RGB32);
    frame.fill(qRgb(128, 128, 128));
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize; ++x) {
            const bool left = x < kWidth, right = x >= kFrameSize - kWidth;
            const bool top = y < kWidth, bottom = y >= kFrameSize - kWidth;
            if ((left || right) && (top || bottom)) {
                frame.setPixel(x, y, qRgb(top ? 250 : 200, left ? 250 : 200, 0));
            } else if (top) {
                frame.setPixel(x, y, qRgb(0, 10 * x, y));
            } else if (bottom) {
                frame.setPixel(x, y, qRgb(0, 0, 255));
            } else if (left) {
                frame.setPixel(x, y, qRgb(255, 255, 0));
            } else if (right) {
                frame.setPixel(x, y, qRgb(0, 255, 255));
            }
        }
    }
    return frame;
}

class AddPictureFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::freshFolder("frames");
        ASSERT_TRUE(framePicture().save(folder + "/Oak - 5.png"));
        ASSERT_TRUE(framePicture().save(folder + "/Plain.png"));
        photo = QImage(40, 20, QImage::Format_RGB32);
        photo.fill(Qt::white);
    }

    QString folder;
    QImage photo;
};

TEST(FrameWidthFromNameTest, ReadsNumberAfterFirstDash) {
    const struct {
        const char* name;
        std::optional<int> width;
    } cases[] = {{"/frames/Oak - 24.png", 24}, {"/frames/12.bmp", 12},         {"/frames/Oak- 5.jpg", 5},
                 {"/frames/Oak.png", {}},      {"/frames/Oak - wide.png", {}}, {"/frames/Gold - 8 - x.png", {}},
                 {"/frames/Oak - 0.png", {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(FrameWidthFromName(c.name), c.width) << c.name;
    }
}

TEST_F(AddPictureFrameTest, BuildsFrameFromCornersAndTiledEdges) {
    ASSERT_TRUE(AddPictureFrame(photo, folder + "/Plain.png", kWidth));
    ASSERT_EQ(photo.size(), QSize(50, 30));
    const QImage frame = framePicture();
    EXPECT_EQ(photo.pixel(0, 0), frame.pixel(0, 0));
    EXPECT_EQ(photo.pixel(49, 0), frame.pixel(29, 0));
    EXPECT_EQ(photo.pixel(0, 29), frame.pixel(0, 29));
    EXPECT_EQ(photo.pixel(49, 29), frame.pixel(29, 29));
    for (int x = kWidth; x < 50 - kWidth; ++x) {
        const int stripX = kWidth + (x - kWidth) % (kFrameSize - 2 * kWidth);
        ASSERT_EQ(photo.pixel(x, 2), frame.pixel(stripX, 2)) << x;
    }
    EXPECT_EQ(photo.pixel(25, 27), qRgb(0, 0, 255));
    EXPECT_EQ(photo.pixel(2, 15), qRgb(255, 255, 0));
    EXPECT_EQ(photo.pixel(47, 15), qRgb(0, 255, 255));
    EXPECT_EQ(photo.pixel(kWidth, kWidth), qRgb(255, 255, 255));
    EXPECT_EQ(photo.pixel(44, 24), qRgb(255, 255, 255));
}

TEST_F(AddPictureFrameTest, TakesWidthFromFrameNameWhenNoneGiven) {
    ASSERT_TRUE(AddPictureFrame(photo, folder + "/Oak - 5.png", 0));
    EXPECT_EQ(photo.size(), QSize(50, 30));
}

TEST_F(AddPictureFrameTest, FailuresLeavePhotoAlone) {
    test::writeFile(folder + "/Broken - 5.png", "not a picture");
    const struct {
        const char* file;
        int width;
    } cases[] = {{"/Plain.png", 0}, {"/Missing - 5.png", 5}, {"/Broken - 5.png", 5}, {"/Plain.png", 15}};
    for (const auto& c : cases) {
        EXPECT_FALSE(AddPictureFrame(photo, folder + c.file, c.width)) << c.file << " " << c.width;
        EXPECT_EQ(photo.size(), QSize(40, 20));
    }
}

}  // namespace
}  // namespace orvia
