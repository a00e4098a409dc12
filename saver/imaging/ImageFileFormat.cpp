#include "saver/imaging/ImageFileFormat.h"

#include "platform/FileNameBytes.h"

#include <QFile>
#include <QHash>

namespace orvia {

namespace {

bool startsWith(const QByteArray& head, const char* magic, int offset = 0) {
    return head.mid(offset).startsWith(QByteArray(magic));
}

quint32 littleEndian16(const QByteArray& bytes, int offset) {
    return quint8(bytes[offset]) | (quint32(quint8(bytes[offset + 1])) << 8);
}

bool isPortableAnymap(const QByteArray& head) {
    return head.size() > 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
           QByteArray(" \t\r\n#").contains(head[2]);
}

bool isPcx(const QByteArray& head) {
    // Manufacturer 10, a known version and 1, 2, 4 or 8 bits per plane.
    return head.size() >= 128 && quint8(head[0]) == 0x0A && quint8(head[1]) <= 5 && quint8(head[2]) <= 1 &&
           QByteArray("\x01\x02\x04\x08", 4).contains(head[3]);
}

bool isIconDirectory(const QByteArray& head, char kind) {
    return head.size() >= 6 && head[0] == 0 && head[1] == 0 && head[2] == kind && head[3] == 0 &&
           littleEndian16(head, 4) > 0;
}

const QHash<QString, ImageFileType>& extensionTable() {
    static const QHash<QString, ImageFileType> table = [] {
        QHash<QString, ImageFileType> t;
        const auto add = [&t](const char* list, ImageFileType type) {
            for (const QString& ext : QString::fromLatin1(list).split(' '))
                t.insert(ext, type);
        };
        add("TIF TIFF XIF FAX G3N G3F", kFileTypeTIFF);
        add("GIF", kFileTypeGIF);
        add("JPG JPEG JPE", kFileTypeJPEG);
        add("PCX", kFileTypePCX);
        add("BMP DIB RLE", kFileTypeBMP);
        add("ICO", kFileTypeICO);
        add("CUR", kFileTypeCUR);
        add("PNG", kFileTypePNG);
        add("WMF", kFileTypeWMF);
        add("EMF", kFileTypeEMF);
        add("TGA TARGA VDA VST ICB WIN PIX", kFileTypeTGA);
        add("PBM PGM PPM PXM", kFileTypePXM);
        add("J2K J2C JPC", kFileTypeJ2K);
        add("JP2", kFileTypeJP2);
        add("DCX", kFileTypeDCX);
        add("DNG ARW CRW CR2 NEF RAW PEF RAF X3F BAY ORF MRW SRF DCR", kFileTypeRAW);
        add("DCM DICOM", kFileTypeDICOM);
        add("WEBP", kFileTypeWEBP);
        add("PSD PDD", kFileTypePSD);
        return t;
    }();
    return table;
}

}  // namespace

ImageFileType ImageFileFormat::fromContent(const QByteArray& head) {
    if (startsWith(head, "\xFF\xD8\xFF"))
        return kFileTypeJPEG;
    if (startsWith(head, "\x89PNG\r\n\x1A\n"))
        return kFileTypePNG;
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
        return kFileTypeGIF;
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return kFileTypeTIFF;
    if (startsWith(head, "BM") && head.size() >= 26)
        return kFileTypeBMP;
    if (startsWith(head, "8BPS"))
        return kFileTypePSD;
    if (startsWith(head, "RIFF") && startsWith(head, "WEBP", 8))
        return kFileTypeWEBP;
    if (startsWith(head, "\xFF\x4F\xFF\x51"))
        return kFileTypeJ2K;
    if (startsWith(head, "jP  \r\n\x87\n", 4))
        return kFileTypeJP2;
    if (startsWith(head, "DICM", 128))
        return kFileTypeDICOM;
    if (head.startsWith(QByteArray("\xB1\x68\xDE\x3A", 4)))
        return kFileTypeDCX;
    if (isIconDirectory(head, 1))
        return kFileTypeICO;
    if (isIconDirectory(head, 2))
        return kFileTypeCUR;
    if (isPortableAnymap(head))
        return kFileTypePXM;
    if (isPcx(head))
        return kFileTypePCX;
    if (head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)))
        return kFileTypeWMF;
    if (head.size() >= 44 && head.startsWith(QByteArray("\x01\0\0\0", 4)) && startsWith(head, " EMF", 40))
        return kFileTypeEMF;
    return kFileTypeUnknown;
}

ImageFileType ImageFileFormat::fromFileContent(const QString& fileName) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly))
        return kFileTypeUnknown;
    return fromContent(file.read(kHeadSize));
}

ImageFileType ImageFileFormat::fromExtension(const QString& fileName) {
    return fromExtension(FileExtension::of(fileName));
}

ImageFileType ImageFileFormat::fromExtension(const FileExtension& extension) {
    return extensionTable().value(extension.text, kFileTypeUnknown);
}

QByteArray ImageFileFormat::qtFormatName(ImageFileType type) {
    switch (type) {
    case kFileTypeTIFF: return "tiff";
    case kFileTypeGIF: return "gif";
    case kFileTypeJPEG: return "jpeg";
    case kFileTypeBMP: return "bmp";
    case kFileTypeICO: return "ico";
    case kFileTypeCUR: return "cur";
    case kFileTypePNG: return "png";
    case kFileTypeTGA: return "tga";
    case kFileTypePXM: return "ppm";
    case kFileTypeWEBP: return "webp";
    default: return {};
    }
}

int ImageFileFormat::headerBitsPerPixel(ImageFileType type, const QByteArray& head) {
    switch (type) {
    case kFileTypePNG: {
        if (head.size() < 26)
            return 0;
        const int depth = quint8(head[24]);
        static constexpr int kChannelsByColourType[] = {1, 0, 3, 1, 2, 0, 4};
        const int colourType = quint8(head[25]);
        return colourType < 7 ? depth * kChannelsByColourType[colourType] : 0;
    }
    case kFileTypeBMP: return head.size() >= 30 ? int(littleEndian16(head, 28)) : 0;
    case kFileTypeGIF:
        // The global colour table's size field, present or not, gives the depth.
        return head.size() >= 11 ? (quint8(head[10]) & 0x07) + 1 : 0;
    default: return 0;
    }
}

}  // namespace orvia
