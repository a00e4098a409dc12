#include "saver/imaging/ExifAdapter.h"

#include "common/TextRoutines.h"
#include "platform/FileNameBytes.h"

#include <exiv2/exiv2.hpp>

namespace orvia {

namespace {

std::string nativePath(const QString& fileName) {
    return FileNameToBytes(fileName).toStdString();
}

Exiv2::Image::AutoPtr openWithMetadata(const QString& fileName) {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(nativePath(fileName));
    image->readMetadata();
    return image;
}

// How the IPTC texts of a file are encoded: the envelope's character-set record (1:90)
// says so with an ISO 2022 escape sequence. Writers that leave it out (exiftool by
// default) write Latin-1 or UTF-8, told apart by whether the bytes are valid UTF-8.
enum class IptcCharset { Unstated, Utf8, Latin1 };

IptcCharset iptcCharsetOf(const Exiv2::IptcData& iptc) {
    const auto record = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
    if (record == iptc.end()) {
        return IptcCharset::Unstated;
    }
    const std::string escape = record->toString();
    if (escape == "\x1b%G") {
        return IptcCharset::Utf8;
    }
    // "ESC . A" and "ESC - A" designate ISO 8859-1.
    return escape == "\x1b.A" || escape == "\x1b-A" ? IptcCharset::Latin1 : IptcCharset::Unstated;
}

QString iptcText(const Exiv2::Iptcdatum& datum, IptcCharset charset) {
    const std::string bytes = datum.toString();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    switch (charset) {
    case IptcCharset::Utf8: return QString::fromUtf8(view);
    case IptcCharset::Latin1: return QString::fromLatin1(view);
    case IptcCharset::Unstated: break;
    }
    return DecodeUtf8OrWindows1252(view);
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
        const IptcCharset charset = iptcCharsetOf(image->iptcData());
        for (const Exiv2::Iptcdatum& datum : image->iptcData()) {
            if (datum.record() != 2)
                continue;
            if (datum.tag() == 120)
                fields.iptcCaption = iptcText(datum, charset);
            if (datum.tag() == 25)
                fields.iptcKeywords.append(iptcText(datum, charset));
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
