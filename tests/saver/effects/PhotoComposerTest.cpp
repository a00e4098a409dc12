/*
 * Checks DressPhoto, LayWithShadow and PhotoComposer::ComposePhoto on solid colour photos, whose
 * expected pixels can be worked out by hand. The DressPhoto tests check the size after fitting
 * into the box and adding a border, the margin colours, greying, turning with clear corners, and
 * frames whose file name carries the border width. The LayWithShadow tests compare its output with
 * laidOverWholeShadow, a reference built here from BoxBlurPass that draws the whole blurred shadow
 * and then the picture over it. The ComposePhoto tests check the written file against Qt's own BMP
 * writer, the drawn size of JPEGs read at reduced size, and that an unreadable photo changes
 * neither the canvas nor the output file.
 */
#include "saver/effects/PhotoComposer.h"

#include "saver/imaging/BoxBlur.h"
#include "saver/imaging/TIEFunctions.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Red 200 against green 40 lets later tests pick photo pixels out of a white or coloured canvas by
// channel thresholds alone.
QImage colourPhoto(QSize size) {
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(qRgb(200, 40, 40));
    return photo;
}

TEST(DressPhoto, AWhitePrintHasATenPixelMarginInABlackOutline) {
    PhotoDressing dressing;
    dressing.box = QSize(200, 200);
    dressing.border = PhotoBorder::WhitePrint;
    const QImage print = DressPhoto(colourPhoto(QSize(400, 100)), dressing);
    ASSERT_EQ(print.size(), QSize(222, 72));  // shrunk to 200 x 50, then 11 pixels each side
    // The print is laid out with the outline in column 0, the white margin in columns 1 to 10, and
    // the photo from column 11. So (0, 30) and the far corner (221, 71) are outline, (1, 1) and
    // (10, 36) are margin, and (111, 36) is the photo's centre.
    EXPECT_EQ(print.pixel(0, 30), qRgb(0, 0, 0));
    EXPECT_EQ(print.pixel(221, 71), qRgb(0, 0, 0));
    EXPECT_EQ(print.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(print.pixel(10, 36), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(print.pixel(111, 36)), 200);
}

TEST(DressPhoto, ASmallPhotoKeepsItsSizeAndGreyTakesTheColourOut) {
    PhotoDressing dressing;
    dressing.box = QSize(500, 500);
    dressing.grey = true;
    const QImage grey = DressPhoto(colourPhoto(QSize(120, 80)), dressing);
    // 120 x 80 already fits the 500 x 500 box, so it is not scaled up.
    ASSERT_EQ(grey.size(), QSize(120, 80));
    const QRgb pixel = grey.pixel(60, 40);
    // Equal red, green and blue at the centre is what greying must leave.
    EXPECT_EQ(qRed(pixel), qGreen(pixel));
    EXPECT_EQ(qGreen(pixel), qBlue(pixel));
}

TEST(DressPhoto, ATurnedPrintHasClearCornersAndASolidMiddle) {
    PhotoDressing dressing;
    dressing.box = QSize(200, 200);
    dressing.border = PhotoBorder::WhitePrint;
    dressing.rotation = -30;
    const QImage turned = DressPhoto(colourPhoto(QSize(200, 120)), dressing);
    // 200 x 120 fits the 200 x 200 box unchanged, so the print is 222 x 142 before it turns. The
    // turned image is the bounding size RotatedSize gives for that.
    EXPECT_EQ(turned.size(), RotatedSize(QSize(222, 142), -30));
    ASSERT_TRUE(turned.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(turned.width() - 1, 0), QPoint(0, turned.height() - 1),
                                QPoint(turned.width() - 1, turned.height() - 1)}) {
        // The corners of the bounding box lie outside the turned print, so they must be fully
        // transparent.
        EXPECT_EQ(qAlpha(turned.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    const QRgb middle = turned.pixel(turned.width() / 2, turned.height() / 2);
    EXPECT_EQ(qAlpha(middle), 255);
    // The tolerance of 2 allows for resampling while turning.
    EXPECT_NEAR(qRed(middle), 200, 2);
}

// The frame file name "Oak - 24.png" gives a border of 24, so 100 x 60 becomes 100 + 48 by 60 + 48
// = 148 x 108. (5, 5) is frame and (24, 24) is the first photo pixel. A name without a width, or a
// file that does not exist, gives the photo back without any border.
TEST(DressPhoto, AFrameGrowsThePhotoByItsBorderOnEverySideAndABadOneIsLeftOut) {
    const QString folder = test::freshFolder("frames") + "/";
    QImage frame(120, 120, QImage::Format_RGB32);
    frame.fill(qRgb(90, 60, 30));
    ASSERT_TRUE(frame.save(folder + "Oak - 24.png"));
    ASSERT_TRUE(frame.save(folder + "Oak.png"));
    PhotoDressing dressing;
    dressing.box = QSize(300, 300);
    dressing.border = PhotoBorder::Frame;
    dressing.frameFile = folder + "Oak - 24.png";
    const QImage framed = DressPhoto(colourPhoto(QSize(100, 60)), dressing);
    ASSERT_EQ(framed.size(), QSize(148, 108));
    EXPECT_EQ(framed.pixel(5, 5), qRgb(90, 60, 30));
    EXPECT_EQ(framed.pixel(24, 24), qRgb(200, 40, 40));
    for (const QString& bad : {folder + "Oak.png", folder + "Missing - 12.png"}) {
        dressing.frameFile = bad;
        EXPECT_EQ(DressPhoto(colourPhoto(QSize(100, 60)), dressing).size(), QSize(100, 60)) << bad.toStdString();
    }
}

TEST(LayWithShadow, TheShadowFollowsTheOutlineDownAndToTheRight) {
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QImage picture(60, 60, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(0, 0, 60, 30), qRgb(0, 0, 255));  // only the top half is solid
    LayWithShadow(canvas, picture, QPoint(50, 50), 3, 2);
    // The picture covers 50..109 across and 50..109 down, with its solid half in rows 50..79, so
    // (80, 60) shows the picture's own blue.
    EXPECT_EQ(canvas.pixel(80, 60), qRgb(0, 0, 255));
    // Column 111 is two past the picture's last column 109, which is where the shadow, moved by
    // offset 2, shows.
    EXPECT_LT(qRed(canvas.pixel(111, 60)), 200) << "shadow right of the picture";
    EXPECT_LT(qRed(canvas.pixel(80, 81)), 200) << "shadow below the solid half";
    EXPECT_EQ(canvas.pixel(80, 100), qRgb(255, 255, 255)) << "no shadow under the clear half";
    // With radius 3 the reference below uses box radius 2 and reach 6. The shadow then starts at
    // 50 + 2 - 6 = 46, so column 45 stays white.
    EXPECT_EQ(canvas.pixel(45, 60), qRgb(255, 255, 255)) << "no shadow far to the left";
}

// An opaque picture takes a shortcut to its shadow; it must look as the general one does.
TEST(LayWithShadow, AnOpaquePictureCastsTheShadowOfItsOutline) {
    // An RGB32 picture has no alpha channel, which sends LayWithShadow down its opaque path. The
    // same picture converted to ARGB32 goes through the outline path.
    const QImage opaque = colourPhoto(QSize(70, 40));
    QImage viaShortcut(120, 100, QImage::Format_RGB32);
    viaShortcut.fill(Qt::white);
    QImage viaOutline = viaShortcut;
    LayWithShadow(viaShortcut, opaque, QPoint(20, 30), 4, 3);
    LayWithShadow(viaOutline, opaque.convertToFormat(QImage::Format_ARGB32), QPoint(20, 30), 4, 3);
    int largest = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 120; ++x) {
            largest = std::max(largest, std::abs(qRed(viaShortcut.pixel(x, y)) - qRed(viaOutline.pixel(x, y))));
        }
    }
    // The two paths round differently, so up to 3 levels of red may differ.
    EXPECT_LE(largest, 3);
    // The picture covers columns 20..89, and offset 3 puts shadow at column 92.
    EXPECT_LT(qRed(viaShortcut.pixel(92, 50)), 200) << "shadow right of the picture";
}

// The whole shadow drawn under the picture, as the picture is laid: an opaque picture's
// shadow is the product of its blurred width and height, any other the blurred alpha.
QImage laidOverWholeShadow(QImage canvas, const QImage& picture, QPoint place, int radius, int offset) {
    // (radius + 1) / 2 gives box radius 2 for both radius 3 and radius 4. Three passes of a box of
    // that radius spread a value by 3 * boxRadius, which is why reach is that and the mask is
    // grown by reach on every side.
    const int boxRadius = std::max(1, (radius + 1) / 2);
    const int reach = 3 * boxRadius;
    const QSize size = picture.size() + QSize(2 * reach, 2 * reach);
    // The mask starts at zero, so the blur fades into the margin around the picture.
    std::vector<int> mask(std::size_t(size.width() * size.height()), 0);
    std::vector<int> scratch;
    const auto blur = [&](int* values, int length, std::ptrdiff_t step) {
        for (int pass = 0; pass < 3; ++pass) {
            BoxBlurPass(values, length, step, boxRadius, scratch);
        }
    };
    if (picture.hasAlphaChannel()) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Alpha is written shifted by reach on both axes so that the picture sits inside
                // the zero margin.
                mask[std::size_t((y + reach) * size.width() + x + reach)] = qAlpha(picture.pixel(x, y));
            }
        }
        for (int y = 0; y < size.height(); ++y) {
            // Rows are blurred first, then columns. Together they give the two-dimensional blur of
            // the alpha.
            blur(mask.data() + y * size.width(), size.width(), 1);
        }
        for (int x = 0; x < size.width(); ++x) {
            blur(mask.data() + x, size.height(), size.width());
        }
    } else {
        std::vector<int> across(std::size_t(size.width()), 0);
        std::vector<int> down(std::size_t(size.height()), 0);
        // An opaque picture is a full rectangle, so its mask splits into a run of 255 across and a
        // run of 255 down, each blurred once.
        std::fill_n(across.begin() + reach, picture.width(), 255);
        std::fill_n(down.begin() + reach, picture.height(), 255);
        blur(across.data(), size.width(), 1);
        blur(down.data(), size.height(), 1);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // The product over 255 keeps the mask in 0..255: 255 * 255 / 255 = 255 inside the
                // rectangle, 128 * 255 / 255 = 128 where one axis is half-faded.
                mask[std::size_t(y * size.width() + x)] = across[std::size_t(x)] * down[std::size_t(y)] / 255;
            }
        }
    }
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Black with alpha a is the same whether or not it is premultiplied, so mask values go
            // straight in.
            shadow.setPixel(x, y, qRgba(0, 0, 0, mask[std::size_t(y * size.width() + x)]));
        }
    }
    QPainter painter(&canvas);
    // Subtracting reach lines the mask's picture area up with the picture, and offset then moves
    // the shadow down and right.
    painter.drawImage(place + QPoint(offset - reach, offset - reach), shadow);
    painter.drawImage(place, picture);
    return canvas;
}

// Only the shadow the picture leaves showing is drawn; the result must be exactly that
// of the whole shadow drawn under it, also where picture or shadow cross the canvas edge.
TEST(LayWithShadow, DrawsExactlyWhatTheWholeShadowUnderThePictureWouldShow) {
    QImage background(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            // A gradient background makes any difference in blending show up as a changed pixel.
            background.setPixel(x, y, qRgb(x, 2 * y, 255 - x));
        }
    }
    PhotoDressing turn;
    turn.box = QSize(100, 100);
    turn.border = PhotoBorder::WhitePrint;
    turn.rotation = 23;
    // The turned print has transparent corners, so it exercises the outline path. The plain photos
    // take the opaque one.
    const QImage print = DressPhoto(colourPhoto(QSize(60, 40)), turn);
    ASSERT_TRUE(print.hasAlphaChannel());
    const QImage opaque = colourPhoto(QSize(70, 50));
    const QImage wide = colourPhoto(QSize(200, 60));
    struct Case {
        const char* what;
        const QImage& picture;
        QPoint place;
        int radius;
        int offset;
    };
    for (const Case& c : {Case{"opaque, inside", opaque, QPoint(30, 20), 4, 3},
                          Case{"opaque, over the bottom-right edge", opaque, QPoint(120, 90), 3, 2},
                          Case{"opaque, wider than the canvas", wide, QPoint(-20, -8), 4, 3},
                          Case{"turned print, inside", print, QPoint(20, 10), 3, 2},
                          Case{"turned print, over the top-left edge", print, QPoint(-15, -10), 3, 2}}) {
        QImage laid = background;
        LayWithShadow(laid, c.picture, c.place, c.radius, c.offset);
        // Equality has to be exact, including where the place is negative or the picture runs past
        // the canvas edge.
        EXPECT_TRUE(laid == laidOverWholeShadow(background, c.picture, c.place, c.radius, c.offset)) << c.what;
    }
}

// The picture file is written by the composer itself, over the last one in place; it
// must be the bitmap file Qt writes, row padding included, also where the last file
// was larger.
TEST(PhotoComposer, WritesTheCanvasAsTheBitmapFileQtWrites) {
    const QString folder = test::freshFolder("compose-bitmap") + "/";
    ASSERT_TRUE(colourPhoto(QSize(40, 30)).save(folder + "photo.png"));
    // The old out.bmp is 400000 bytes, larger than either bitmap written here. Any tail left after
    // the new data would make the files differ.
    test::writeFile(folder + "out.bmp", QByteArray(400000, 'x'));
    TIEFunctions images;
    // The random draw always returns 0, so composing is repeatable.
    PhotoComposer composer(images, [](int) { return 0; });
    PhotoDressing dressing;
    dressing.box = QSize(50, 50);
    dressing.shadowRadius = 3;
    dressing.shadowOffset = 2;
    // The second size is smaller than the first, so a smaller file must also replace a larger one
    // completely.
    for (const QSize size : {QSize(101, 77), QSize(64, 48)}) {
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(qRgb(10, 120, 230));
        ASSERT_TRUE(
            composer.ComposePhoto(canvas, folder + "photo.png", {true, size.width()}, dressing, folder + "out.bmp"));
        // Qt's own BMP writer gives the reference file for the same canvas.
        ASSERT_TRUE(QImageWriter(folder + "qt.bmp", "bmp").write(canvas));
        EXPECT_EQ(test::readFile(folder + "out.bmp"), test::readFile(folder + "qt.bmp")) << size.width();
    }
}

// A large JPEG is read at the fraction of its size nearest above the size it is drawn
// at, then shrunk into its box; it must come out filling the box as the fraction allows
// (1001 x 1000 read at a quarter is 251 x 250, which fits the box as 250 x 249).
TEST(PhotoComposer, AJpegReadAtReducedSizeIsDrawnAtTheSizeOfItsBox) {
    const QString folder = test::freshFolder("compose-scaled") + "/";
    TIEFunctions images;
    PhotoComposer composer(images, [](int) { return 0; });
    struct Case {
        QSize photo;
        QSize box;
        QSize drawn;
    };
    // Each drawn size is the photo fitted into its box. 1203 x 1603 into 640 x 330 is limited by
    // height, 1203 * 330 / 1603 = 247.6, so 248 x 330. 300 x 200 already fits 640 x 480 and stays
    // as it is.
    for (const Case& c : {Case{{1600, 1200}, {400, 400}, {400, 300}}, Case{{1001, 1000}, {250, 250}, {250, 249}},
                          Case{{1000, 802}, {500, 500}, {500, 401}}, Case{{1203, 1603}, {640, 330}, {248, 330}},
                          Case{{300, 200}, {640, 480}, {300, 200}}}) {
        ASSERT_TRUE(colourPhoto(c.photo).save(folder + "photo.jpg", "JPEG", 95));
        QImage canvas(800, 600, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        PhotoDressing dressing;
        dressing.box = c.box;
        ASSERT_TRUE(composer.ComposePhoto(canvas, folder + "photo.jpg", {true, 800}, dressing, folder + "out.bmp"));
        QRect photo;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                // Photo pixels have red 200 and green 40, while the white canvas has green 255.
                // The union of matching pixels is the drawn rectangle.
                if (qRed(canvas.pixel(x, y)) > 150 && qGreen(canvas.pixel(x, y)) < 100) {
                    photo |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_EQ(photo.size(), c.drawn) << c.photo.width() << " x " << c.photo.height();
    }
}

TEST(PhotoComposer, AnUnreadablePhotoLeavesCanvasAndFileAlone) {
    const QString folder = test::freshFolder("compose") + "/";
    test::writeFile(folder + "broken.jpg", "not a picture");
    test::writeFile(folder + "out.bmp", "previous");
    TIEFunctions images;
    PhotoComposer composer(images, [](int) { return 0; });
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    const QImage before = canvas;
    PhotoDressing dressing;
    dressing.box = QSize(50, 50);
    // A file that is not a picture must make ComposePhoto return false before it touches the
    // canvas or writes the output.
    EXPECT_FALSE(composer.ComposePhoto(canvas, folder + "broken.jpg", {}, dressing, folder + "out.bmp"));
    EXPECT_EQ(canvas, before);
    EXPECT_EQ(test::readFile(folder + "out.bmp"), "previous");
}

}  // namespace
}  // namespace orvia
