#include "saver/imaging/JpegAdapter.h"

#include <QColor>

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(JpegAdapterTest, PicksTheLargestReductionThatStillCoversTheWantedSize) {
    struct Case {
        int wantedWidth, wantedHeight, scale;
    };
    const Case cases[] = {{160, 120, 8}, {200, 150, 8},   {201, 150, 4}, {800, 600, 2},
                          {801, 600, 1}, {1920, 1080, 1}, {0, 0, 1},     {-1, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(c.wantedWidth).arg(c.wantedHeight).toStdString());
        EXPECT_EQ(JpegAdapter::scaleFor(1600, 1200, c.wantedWidth, c.wantedHeight), c.scale);
    }
}

TEST(JpegAdapterTest, DecodesAtReducedScaleIntoTheReusedBuffer) {
    QImage source(640, 480, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 40));
    const JpegAdapter::Encoded encoded = JpegAdapter::encode(source, 90);
    ASSERT_TRUE(encoded.error.isEmpty()) << encoded.error.toStdString();

    QImage target;
    JpegAdapter::Decoded decoded = JpegAdapter::decode(encoded.data, 160, 120, target);
    ASSERT_TRUE(decoded.error.isEmpty()) << decoded.error.toStdString();
    EXPECT_EQ(decoded.scale, 4);
    EXPECT_EQ(target.size(), QSize(160, 120));
    EXPECT_EQ(decoded.header.width, 640);
    EXPECT_NEAR(QColor(target.pixel(80, 60)).red(), 200, 6);

    const uchar* buffer = target.constBits();
    decoded = JpegAdapter::decode(encoded.data, 160, 120, target);
    EXPECT_EQ(target.constBits(), buffer) << "a second decode of the same size reuses the pixels";
}

TEST(JpegAdapterTest, RefusesAPictureLargerThanTheAllocationLimit) {
    QImage source(64, 64, QImage::Format_RGB32);
    source.fill(Qt::white);
    QImage target;
    const auto decoded = JpegAdapter::decode(JpegAdapter::encode(source, 80).data, 0, 0, target, {}, 64 * 64);
    EXPECT_FALSE(decoded.error.isEmpty());
    EXPECT_TRUE(target.isNull()) << "nothing allocated";
}

}  // namespace
}  // namespace orvia
