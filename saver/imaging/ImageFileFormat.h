#pragma once

#include "saver/library/FileExtension.h"

#include <QByteArray>
#include <QString>

namespace orvia {

// The format numbers the rest of the program stores and compares. Codes 1 to 10 are
// fixed (they appear in picture properties); the others are our own.
enum ImageFileType : int {
    kFileTypeUnknown = 0,
    kFileTypeTIFF = 1,
    kFileTypeGIF = 2,
    kFileTypeJPEG = 3,
    kFileTypePCX = 4,
    kFileTypeBMP = 5,
    kFileTypeICO = 6,
    kFileTypeCUR = 7,
    kFileTypePNG = 8,
    kFileTypeWMF = 9,
    kFileTypeEMF = 10,
    kFileTypeTGA = 11,
    kFileTypePXM = 12,
    kFileTypeJ2K = 13,
    kFileTypeJP2 = 14,
    kFileTypeDCX = 15,
    kFileTypeRAW = 16,
    kFileTypeDICOM = 17,
    kFileTypeWEBP = 18,
    kFileTypePSD = 10002,
    kFileTypeModule = 20000,  // read by a loadable reader module
};

// How a file's format is told apart, by its first bytes or by its name.
class ImageFileFormat {
public:
    // The format its first bytes show; kFileTypeUnknown when none is recognised.
    static ImageFileType fromContent(const QByteArray& head);
    // Reads the first bytes of the file; kFileTypeUnknown when it cannot be read.
    static ImageFileType fromFileContent(const QString& fileName);
    // The format its extension names; kFileTypeUnknown for any other extension.
    static ImageFileType fromExtension(const QString& fileName);
    static ImageFileType fromExtension(const FileExtension& extension);
    // The name Qt's image plug-ins know the format by; empty for formats they lack.
    static QByteArray qtFormatName(ImageFileType type);
    // Bits per pixel written in the header of PNG, BMP and GIF files, which Qt widens
    // when decoding; 0 for other formats or a header too short to tell.
    static int headerBitsPerPixel(ImageFileType type, const QByteArray& head);
    // How many bytes fromContent and headerBitsPerPixel want to see.
    static constexpr int kHeadSize = 512;
};

}  // namespace orvia
