#include <gtest/gtest.h>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>

namespace {

// The Display tab shows each picture in a box of this size beside its mode.
constexpr QSize kModePictureBox{120, 90};

// Each picture is a JPEG of the box's size that shows a scene, not one flat colour.
TEST(ModePictures, EachModeHasADecodableJpegThatFillsItsBox) {
    for (const QString name : {"modenorm.jpg", "modems.jpg", "modepop.jpg", "modewall.jpg"}) {
        const QString path = QString(ORVIA_PROGRAM_DIR) + "/" + name;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << path.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(picture.size(), kModePictureBox) << name.toStdString();
        const QRgb corner = picture.pixel(0, 0);
        const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 2);
        EXPECT_GT(qAbs(qGray(corner) - qGray(centre)) + qAbs(qRed(corner) - qRed(centre)) +
                      qAbs(qBlue(corner) - qBlue(centre)),
                  30)
            << name.toStdString() << " looks empty";
    }
}

}  // namespace
