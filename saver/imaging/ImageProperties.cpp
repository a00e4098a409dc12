#include "saver/imaging/ImageProperties.h"

#include "saver/imaging/ImageFileFormat.h"

#include <QCoreApplication>

namespace orvia {

namespace {

constexpr int kExifTurnedClockwise = 6;
constexpr int kExifTurnedAntiClockwise = 8;

quint8 turnedFlag(const ImageParams& params) {
    if (!params.orientationApplied)
        return 0;
    if (params.exifOrientation == kExifTurnedClockwise)
        return 2;
    if (params.exifOrientation == kExifTurnedAntiClockwise)
        return 1;
    return 0;
}

}  // namespace

QString GetFileTypeName(int fileType) {
    switch (fileType) {
    case kFileTypeTIFF: return QCoreApplication::translate("orvia", "TIFF Image");
    case kFileTypeGIF: return QCoreApplication::translate("orvia", "Compuserve GIF");
    case kFileTypeJPEG: return QCoreApplication::translate("orvia", "JPEG Image");
    case kFileTypePCX: return QCoreApplication::translate("orvia", "PCX Image");
    case kFileTypeBMP: return QCoreApplication::translate("orvia", "Windows Bitmap");
    case kFileTypeICO: return QCoreApplication::translate("orvia", "Icon Resource");
    case kFileTypeCUR: return QCoreApplication::translate("orvia", "Windows Cursor");
    case kFileTypePNG: return QCoreApplication::translate("orvia", "PNG Image");
    case kFileTypeWMF: return QCoreApplication::translate("orvia", "Windows Metafile");
    case kFileTypeEMF: return QCoreApplication::translate("orvia", "Enhanced Windows Metafile");
    default: return QCoreApplication::translate("orvia", "Unknown");
    }
}

QString GetColorDepthText(int bitsPerPixel, bool numbersOnly) {
    if (bitsPerPixel >= 1 && bitsPerPixel <= 8) {
        const QString colours = QString::number(1 << bitsPerPixel);
        if (numbersOnly)
            return colours;
        return bitsPerPixel == 1 ? QCoreApplication::translate("orvia", "Monochrome")
                                 : QCoreApplication::translate("orvia", "%1 colors").arg(colours);
    }
    if (bitsPerPixel == 16) {
        const QString colours = QCoreApplication::translate("orvia", "65,536");
        return numbersOnly ? colours : QCoreApplication::translate("orvia", "%1 colors").arg(colours);
    }
    if (!numbersOnly)
        return QCoreApplication::translate("orvia", "%1 bit color").arg(bitsPerPixel);
    if (bitsPerPixel == 24)
        return QCoreApplication::translate("orvia", "16 Million");
    if (bitsPerPixel == 32)
        return QCoreApplication::translate("orvia", "4 Billion");
    return QCoreApplication::translate("orvia", "Unknown");
}

TImageProperties PropertiesFromParams(const ImageParams& params) {
    if (params.fileType == kFileTypeUnknown)
        return {};
    TImageProperties properties;
    properties.fileType = params.fileType;
    properties.typeName = GetFileTypeName(params.fileType);
    properties.scale = quint16(params.fileType == kFileTypeJPEG ? params.jpegScaleUsed : 1);
    properties.width = params.width;
    properties.height = params.height;
    const int bits = params.bitsPerSample * params.samplesPerPixel;
    properties.bitsPerPixel = quint16(bits == 15 ? 16 : bits);
    properties.colorText = GetColorDepthText(properties.bitsPerPixel, false);
    properties.turned = turnedFlag(params);
    return properties;
}

}  // namespace orvia
