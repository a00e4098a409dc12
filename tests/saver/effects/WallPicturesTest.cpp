#include "saver/imaging/PictureFrames.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvia {
namespace {

// The mean difference of the colour channels between columns `a` and `b`.
double columnDifference(const QImage& picture, int a, int b) {
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb p = picture.pixel(a, y);
        const QRgb q = picture.pixel(b, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * picture.height());
}

// How far the wrap from the last column to the first stands out from the steps between
// neighbouring columns inside the picture: about 1 for a picture that tiles seamlessly.
double wrapContrast(const QImage& picture) {
    double inside = 0;
    for (int x = 0; x + 1 < picture.width(); ++x) {
        inside += columnDifference(picture, x, x + 1);
    }
    inside /= picture.width() - 1;
    return columnDifference(picture, picture.width() - 1, 0) / std::max(inside, 0.5);
}

// The shipped textures, tiled 2 x 2 into the build folder's "test-pictures" for a person
// to look at.
TEST(WallPictures, TheTexturesTileWithoutASeamEitherWay) {
    const QString outputFolder = QStringLiteral(ORVIA_PROGRAM_DIR "/../test-pictures/");
    ASSERT_TRUE(QDir().mkpath(outputFolder));
    for (const QString name : {"Yellow Shaded Stripes", "Light Wood", "Texture"}) {
        const QImage texture = QImage(QStringLiteral(ORVIA_PROGRAM_DIR "/Wallpaper/%1.jpg").arg(name))
                                   .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(texture.isNull()) << name.toStdString();
        EXPECT_GE(texture.width(), 64);
        EXPECT_LT(wrapContrast(texture), 2.0) << name.toStdString() << ": right edge into the left";
        QTransform turn;
        turn.rotate(90);
        EXPECT_LT(wrapContrast(texture.transformed(turn)), 2.0) << name.toStdString() << ": bottom into the top";
        QImage tiled(texture.size() * 2, QImage::Format_RGB32);
        QPainter painter(&tiled);
        for (const QPoint at : {QPoint(0, 0), QPoint(texture.width(), 0), QPoint(0, texture.height()),
                                QPoint(texture.width(), texture.height())}) {
            painter.drawImage(at, texture);
        }
        painter.end();
        EXPECT_TRUE(tiled.save(outputFolder + name + " 2x2.png"));
    }
}

TEST(WallPictures, EveryFrameCarriesItsBorderWidthInItsNameAndHasRoomForIt) {
    const QDir frames(QStringLiteral(ORVIA_PROGRAM_DIR "/Frames"));
    const QStringList names = frames.entryList(QDir::Files);
    EXPECT_GE(names.size(), 3);
    for (const QString& name : names) {
        const std::optional<int> border = FrameWidthFromName(name);
        ASSERT_TRUE(border) << name.toStdString();
        const QImage frame(frames.filePath(name));
        EXPECT_GT(frame.width(), 2 * *border) << name.toStdString();
        EXPECT_GT(frame.height(), 2 * *border) << name.toStdString();
    }
}

}  // namespace
}  // namespace orvia
