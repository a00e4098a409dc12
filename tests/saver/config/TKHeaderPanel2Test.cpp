#include "saver/config/TKHeaderPanel2.h"

#include <gtest/gtest.h>
#include <QImage>

namespace orvia {
namespace {

QImage Drawn(TKHeaderPanel2& panel) {
    panel.resize(200, TKHeaderPanel2::kBandHeight);
    QImage image(panel.size(), QImage::Format_RGB32);
    panel.render(&image);
    return image;
}

// The band runs from the begin colour to the end colour along its direction, or is one
// colour without an end colour; the caption is drawn over it.
TEST(TKHeaderPanel2Test, TheBandIsDrawnInItsColoursAlongItsDirection) {
    TKHeaderPanel2 panel(QString{});
    panel.setColors(Qt::red, Qt::blue);
    QImage band = Drawn(panel);
    EXPECT_GT(band.pixelColor(1, 15).red(), 200);
    EXPECT_GT(band.pixelColor(198, 15).blue(), 200);
    EXPECT_EQ(band.pixelColor(100, 1), band.pixelColor(100, 28)) << "a horizontal gradient is even from top to bottom";

    panel.setDirection(TKHeaderPanel2::GradientDirection::Vertical);
    band = Drawn(panel);
    EXPECT_GT(band.pixelColor(100, 0).red(), 200);
    EXPECT_GT(band.pixelColor(100, 29).blue(), 200);

    panel.setColors(Qt::darkGreen, QColor());
    band = Drawn(panel);
    EXPECT_EQ(band.pixelColor(1, 1), QColor(Qt::darkGreen));
    EXPECT_EQ(band.pixelColor(198, 28), QColor(Qt::darkGreen));

    TKHeaderPanel2 titled(QStringLiteral("  Screen Saver Files"));
    titled.setColors(Qt::darkGreen, QColor());
    const QImage withCaption = Drawn(titled);
    int whitePixels = 0;
    for (int x = 0; x < withCaption.width(); ++x) {
        for (int y = 0; y < withCaption.height(); ++y) {
            whitePixels += withCaption.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(whitePixels, 50) << "the caption is written in white";
}

}  // namespace
}  // namespace orvia
