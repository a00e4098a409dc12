#include "saver/imaging/ExifAdapter.h"

#include <exiv2/exiv2.hpp>

#include <QFile>

namespace orvia {

namespace {

std::string nativePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

Exiv2::Image::AutoPtr openWithMetadata(const QString& fileName) {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(nativePath(fileName));
    image->readMetadata();
    return image;
}

QString iptcText(const Exiv2::Iptcdatum& datum) {
    return QString::fromStdString(datum.toString());
}

// Runs `work` and turns Exiv2's and the standard library's exceptions into a message.
template <typename Work>
QString guarded(Work&& work) {
    try {
        work();
        return {};
    } catch (const Exiv2::AnyError& error) {
        return QString::fromStdString(error.what());
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
}

void setOrientationIfPresent(Exiv2::ExifData& exif, const char* key) {
    auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found != exif.end())
        found->setValue("1");
}

}  // namespace

ExifAdapter::Fields ExifAdapter::read(const QString& fileName) {
    Fields fields;
    fields.error = guarded([&] {
        const Exiv2::Image::AutoPtr image = openWithMetadata(fileName);
        const Exiv2::ExifData& exif = image->exifData();
        fields.hasExif = !exif.empty();
        const auto orientation = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (orientation != exif.end() && orientation->count() > 0)
            fields.orientation = int(orientation->toLong());
        const auto taken = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        if (taken != exif.end())
            fields.dateTimeOriginal = QString::fromStdString(taken->toString());
        const auto maker = exif.findKey(Exiv2::ExifKey("Exif.Image.Make"));
        if (maker != exif.end())
            fields.cameraMaker = QString::fromStdString(maker->toString());
        const auto model = exif.findKey(Exiv2::ExifKey("Exif.Image.Model"));
        if (model != exif.end())
            fields.cameraModel = QString::fromStdString(model->toString());
        const auto exposure = exif.findKey(Exiv2::ExifKey("Exif.Photo.ExposureTime"));
        if (exposure != exif.end() && exposure->count() > 0)
            fields.exposureTime = double(exposure->toFloat());
        for (const Exiv2::Iptcdatum& datum : image->iptcData()) {
            if (datum.record() != 2)
                continue;
            if (datum.tag() == 120)
                fields.iptcCaption = iptcText(datum);
            if (datum.tag() == 25)
                fields.iptcKeywords.append(iptcText(datum));
        }
    });
    return fields;
}

QString ExifAdapter::write(const QString& fileName, const QList<QPair<QString, QString>>& values) {
    return guarded([&] {
        const Exiv2::Image::AutoPtr image = openWithMetadata(fileName);
        for (const auto& [key, value] : values) {
            const std::string name = key.toStdString();
            if (key.startsWith(QLatin1String("Iptc."))) {
                Exiv2::Iptcdatum datum{Exiv2::IptcKey(name)};
                datum.setValue(value.toStdString());
                image->iptcData().add(datum);
            } else {
                image->exifData()[name] = value.toStdString();
            }
        }
        image->writeMetadata();
    });
}

ExifAdapter::Rewritten ExifAdapter::withMetadataOf(const QByteArray& encoded, const QString& source,
                                                   bool resetOrientation) {
    Rewritten result;
    result.error = guarded([&] {
        const Exiv2::Image::AutoPtr from = openWithMetadata(source);
        Exiv2::Image::AutoPtr to =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(encoded.constData()), long(encoded.size()));
        to->readMetadata();
        to->setMetadata(*from);
        if (resetOrientation) {
            setOrientationIfPresent(to->exifData(), "Exif.Image.Orientation");
            setOrientationIfPresent(to->exifData(), "Exif.Thumbnail.Orientation");
        }
        to->writeMetadata();
        Exiv2::BasicIo& io = to->io();
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf bytes = io.read(long(io.size()));
        result.data = QByteArray(reinterpret_cast<const char*>(bytes.pData_), qsizetype(bytes.size_));
    });
    return result;
}

}  // namespace orvia
