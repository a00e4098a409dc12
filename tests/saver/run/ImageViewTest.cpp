#include "saver/run/ImageView.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QTest>

namespace orvia {
namespace {

QImage filled(int width, int height, const QColor& colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
QImage quadrants(int side) {
    QImage picture = filled(side, side, Qt::red);
    QPainter painter(&picture);
    const int half = side / 2;
    painter.fillRect(half, 0, half, half, Qt::green);
    painter.fillRect(0, half, half, half, Qt::blue);
    painter.fillRect(half, half, half, half, Qt::white);
    return picture;
}

bool near(QRgb actual, const QColor& expected, int tolerance = 3) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

TEST(ImageView, PlacesPicturesByTheScalingModes) {
    const struct {
        const char* name;
        QSize picture;
        bool stretch, shrink;
        std::optional<double> fixed;
        QRect expected;
        double zoom;
    } table[] = {
        {"large, shrink only", {4000, 3000}, false, true, {}, {240, 0, 1440, 1080}, 36},
        {"small, shrink only", {640, 480}, false, true, {}, {640, 300, 640, 480}, 100},
        {"large, neither", {4000, 3000}, false, false, {}, {-1040, -960, 4000, 3000}, 100},
        {"small, neither", {640, 480}, false, false, {}, {640, 300, 640, 480}, 100},
        {"small, stretch only", {640, 480}, true, false, {}, {240, 0, 1440, 1080}, 225},
        {"wider than the view, stretch only", {2000, 500}, true, false, {}, {-40, 290, 2000, 500}, 100},
        {"wide, fit", {3840, 1080}, true, true, {}, {0, 270, 1920, 540}, 50},
        {"tall, fit", {300, 600}, true, true, {}, {690, 0, 540, 1080}, 180},
        {"fixed 200", {100, 100}, false, false, 200.0, {860, 440, 200, 200}, 200},
        {"fixed 50 of a large one", {4000, 3000}, true, true, 50.0, {-40, -210, 2000, 1500}, 50},
    };
    for (const auto& row : table) {
        ImageView view;
        view.resize(1920, 1080);
        view.setImage(filled(row.picture.width(), row.picture.height(), Qt::red));
        view.setAutoStretch(row.stretch);
        view.setAutoShrink(row.shrink);
        if (row.fixed) {
            view.setZoom(*row.fixed);
            EXPECT_FALSE(view.autoStretch() || view.autoShrink()) << row.name;
        }
        EXPECT_EQ(view.pictureRect(), row.expected) << row.name;
        EXPECT_DOUBLE_EQ(view.zoom(), row.zoom) << row.name;
    }
}

TEST(ImageView, AnAutomaticModeEndsAFixedZoomAndAClearedViewHasNoPicture) {
    ImageView view;
    view.resize(1920, 1080);
    view.setImage(filled(4000, 3000, Qt::red));
    view.setZoom(10);
    EXPECT_EQ(view.pictureRect(), QRect(760, 390, 400, 300));
    view.setAutoStretch(false);
    EXPECT_DOUBLE_EQ(view.zoom(), 10) << "turning a mode off keeps the fixed zoom";
    view.setAutoShrink(true);
    EXPECT_DOUBLE_EQ(view.zoom(), 36);

    view.clear();
    EXPECT_FALSE(view.hasImage());
    EXPECT_TRUE(view.pictureRect().isEmpty());
    EXPECT_DOUBLE_EQ(view.zoom(), 100);
}

TEST(ImageView, PaintsThePictureCentredOnTheBackground) {
    for (ResampleFilter filter : {ResampleFilter::None, ResampleFilter::FastLinear, ResampleFilter::Lanczos3}) {
        ImageView view;
        view.resize(192, 108);
        view.setBackground(Qt::black);
        view.setAutoShrink(true);
        view.setResampleFilter(filter);
        view.setImage(filled(400, 300, Qt::red));
        const QImage frame = view.renderFrame();
        ASSERT_EQ(frame.size(), QSize(192, 108));
        EXPECT_TRUE(near(frame.pixel(23, 54), Qt::black)) << int(filter);
        EXPECT_TRUE(near(frame.pixel(24, 54), Qt::red, 12)) << int(filter);
        EXPECT_TRUE(near(frame.pixel(167, 54), Qt::red, 12)) << int(filter);
        EXPECT_TRUE(near(frame.pixel(168, 54), Qt::black)) << int(filter);
        EXPECT_EQ(view.grab().toImage().convertToFormat(QImage::Format_RGB32), frame) << "a real paint draws the same";
    }
}

TEST(ImageView, ChangesOfPictureSizeAndFilterShowAtOnce) {
    ImageView view;
    view.resize(40, 10);
    QImage stripes(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        stripes.setPixel(x, 0, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    view.setImage(stripes);
    view.setZoom(1000);
    const auto greyPixels = [&view] {
        const QImage frame = view.renderFrame();
        int grey = 0;
        for (int x = 0; x < frame.width(); ++x) {
            grey += qRed(frame.pixel(x, 5)) % 255 != 0;
        }
        return grey;
    };
    EXPECT_EQ(greyPixels(), 0) << "no filter keeps hard edges";
    view.setResampleFilter(ResampleFilter::FastLinear);
    EXPECT_GT(greyPixels(), 0) << "the smooth filter blends the edges";

    view.setResampleFilter(ResampleFilter::None);
    view.setImage(filled(4, 1, Qt::blue));
    EXPECT_TRUE(near(view.renderFrame().pixel(20, 5), Qt::blue)) << "a new picture of the same size";

    view.resize(80, 20);
    const QImage larger = view.renderFrame();
    EXPECT_TRUE(near(larger.pixel(20, 10), Qt::blue));
    EXPECT_TRUE(near(larger.pixel(19, 10), Qt::black)) << "placed anew in the larger view";
}

TEST(ImageView, AZoomFarBeyondTheViewShowsTheCentreOfThePicture) {
    ImageView view;
    view.resize(200, 100);
    view.setImage(quadrants(100));
    view.setZoom(100000);  // 100000 x 100000 pixels: only the part in view can be scaled
    EXPECT_EQ(view.pictureRect(), QRect(-49900, -49950, 100000, 100000));
    const QImage frame = view.renderFrame();
    EXPECT_TRUE(near(frame.pixel(0, 0), Qt::red));
    EXPECT_TRUE(near(frame.pixel(99, 49), Qt::red));
    EXPECT_TRUE(near(frame.pixel(100, 49), Qt::green));
    EXPECT_TRUE(near(frame.pixel(99, 50), Qt::blue));
    EXPECT_TRUE(near(frame.pixel(199, 99), Qt::white));
}

TEST(ImageView, BackgroundIsSolidOrAVerticalGradient) {
    ImageView view;
    view.resize(50, 200);
    view.setBackground(QColor(10, 20, 30));
    QImage frame = view.renderFrame();
    EXPECT_TRUE(near(frame.pixel(0, 0), QColor(10, 20, 30), 0));
    EXPECT_TRUE(near(frame.pixel(49, 199), QColor(10, 20, 30), 0));

    view.setBackground(Qt::red, QColor(Qt::blue));
    frame = view.renderFrame();
    EXPECT_TRUE(near(frame.pixel(25, 0), Qt::red, 4));
    EXPECT_TRUE(near(frame.pixel(25, 199), Qt::blue, 4));
    EXPECT_TRUE(near(frame.pixel(25, 100), QColor(127, 0, 127), 4));

    view.setImage(filled(10, 10, Qt::green));
    view.clear();
    EXPECT_EQ(view.renderFrame(), frame) << "a cleared view shows the background only";
}

TEST(ImageView, TheCanvasHookDrawsOverThePictureWithTheWholeArea) {
    ImageView view;
    view.resize(100, 80);
    view.setImage(filled(100, 80, Qt::red));
    QList<QRect> areas;
    view.onDrawCanvas = [&areas](QPainter& canvas, const QRect& area) {
        areas.append(area);
        canvas.fillRect(QRect(40, 30, 20, 20), Qt::yellow);
    };
    const QImage frame = view.renderFrame();
    EXPECT_EQ(areas, QList<QRect>{QRect(0, 0, 100, 80)});
    EXPECT_TRUE(near(frame.pixel(50, 40), Qt::yellow)) << "drawn after the picture";
    EXPECT_TRUE(near(frame.pixel(10, 10), Qt::red));
}

// Dragged with the left button, a picture larger than the view shows its other parts and
// stops at its edges; without mouse scrolling, or once a new zoom is set, it stays centred.
TEST(ImageView, APictureLargerThanTheViewIsDraggedToItsEdges) {
    ImageView view;
    view.resize(100, 100);
    view.setZoom(100);
    view.setImage(quadrants(400));
    const auto drag = [&view](QPoint from, QPoint to) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    };
    const QRect centred = view.pictureRect();
    drag({50, 50}, {80, 90});
    EXPECT_EQ(view.pictureRect(), centred) << "the run's and the preview's views do not scroll";

    view.setMouseScrolling(true);
    drag({50, 50}, {80, 90});
    EXPECT_EQ(view.pictureRect().topLeft(), centred.topLeft() + QPoint(30, 40));
    drag({10, 10}, {90, 90});
    drag({10, 10}, {90, 90});
    EXPECT_EQ(view.pictureRect().topLeft(), QPoint(0, 0)) << "the top left corner is as far as it goes";
    EXPECT_TRUE(near(view.renderFrame().pixel(5, 5), Qt::red));
    drag({90, 90}, {10, 90});
    EXPECT_EQ(view.pictureRect().topLeft(), QPoint(-80, 0)) << "back from the edge at once";

    view.setZoom(50);
    EXPECT_EQ(view.pictureRect(), QRect(-50, -50, 200, 200)) << "a new zoom starts centred";
    view.setZoom(20);
    drag({50, 50}, {90, 90});
    EXPECT_EQ(view.pictureRect(), QRect(10, 10, 80, 80)) << "a picture that fits does not move";
}

}  // namespace
}  // namespace orvia
