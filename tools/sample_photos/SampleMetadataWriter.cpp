#include "tools/sample_photos/SampleMetadataWriter.h"

#include "tools/sample_photos/SampleCatalog.h"

#include <exiv2/exiv2.hpp>

#include <QFile>

namespace orvia {

namespace {

// EXIF orientation values: stored as seen, and stored turned a quarter anticlockwise so
// that a viewer must turn it clockwise.
constexpr uint16_t kOrientationNormal = 1;
constexpr uint16_t kOrientationRotate90 = 6;

Exiv2::URational exifRational(const Rational& value) {
    return {uint32_t(value.numerator), uint32_t(value.denominator)};
}

void fillExif(Exiv2::ExifData& exif, const SamplePhoto& photo) {
    exif["Exif.Image.Make"] = photo.make.toStdString();
    exif["Exif.Image.Model"] = photo.model.toStdString();
    exif["Exif.Image.Orientation"] = photo.portrait ? kOrientationRotate90 : kOrientationNormal;
    exif["Exif.Photo.ExposureTime"] = exifRational(photo.exposureTime);
    exif["Exif.Photo.FNumber"] = exifRational(photo.fNumber);
    exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(photo.iso);
    exif["Exif.Photo.DateTimeOriginal"] = photo.taken.toStdString();
}

}  // namespace

QString writeSampleMetadata(const QString& fileName, const SamplePhoto& photo) {
    try {
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(fileName).toStdString());
        image->readMetadata();
        fillExif(image->exifData(), photo);
        image->iptcData()["Iptc.Application2.Caption"] = photo.caption.toStdString();
        image->writeMetadata();
        return {};
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
}

}  // namespace orvia
