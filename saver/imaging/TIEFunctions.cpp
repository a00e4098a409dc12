#include "saver/imaging/TIEFunctions.h"

#include "common/CacheKey.h"
#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "platform/FileNameBytes.h"
#include "platform/OrviaError.h"
#include "saver/imaging/Backgrounds.h"
#include "saver/imaging/ExifAdapter.h"
#include "saver/imaging/FitRoutines.h"
#include "saver/imaging/ImageFileFormat.h"
#include "saver/imaging/ImagingLog.h"
#include "saver/imaging/JpegAdapter.h"
#include "saver/imaging/PictureFileReader.h"
#include "saver/imaging/PngAdapter.h"
#include "saver/imaging/RawAdapter.h"
#include "saver/imaging/Resample.h"
#include "saver/imaging/modules/imagemagick/ImageMagickFormats.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <cerrno>
#include <cstring>

namespace orvia {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("orvia", text);
}

const QString kVideoExtensions =
    QStringLiteral("*.mpg;*.mpeg;*.mpe;*.avi;*.mov;*.qt;*.dat;*.wmv;*.mp4;*.flic;*.fli;*.flc;*.m1v;*.m2v;*.flv;*.rm;");
const QString kShellThumbnailTypes = QStringLiteral("*.AVI;*.MPG;*.MPE;*.MPEG;*.WMV;*.ASF;*.IVF;*.WM;*.MP4;*.MOV;");
const QString kIptcTypes = QStringLiteral("*.TIF;*.TIFF;*.JPE;*.JPG;*.JPEG;");
const QString kBaseFormats = QStringLiteral(
    "*.BMP;*.CUR;*.DIB;*.DCM;*.DICOM;*.EMF;*.GIF;*.ICB;*.J2K;*.J2C;*.JP2;*.JPC;*.JPE;*.JPEG;*.JPG;"
    "*.PBM;*.PGM;*.PPM;*.PXM;*.PCX;*.PIX;*.PNG;*.RLE;*.TARGA;*.TGA;*.TIF;*.TIFF;*.FAX;*.G3N;*.G3F;"
    "*.VDA;*.VST;*.WIN;*.WMF;*.XIF;*.PSD;*.DCX;*.ARW;*.CRW;*.CR2;*.DNG;*.NEF;*.RAW;*.PEF;*.RAF;*.X3F;"
    "*.BAY;*.ORF;*.MRW;*.SRF;*.DCR;*.CEL;*.PIC;*.PDD;*.PSP;*.PSPIMAGE;*.EPS;");
const QString kImageMagickFormats = QString::fromLatin1(kImageMagickFormatList);

// Large enough for any real photo (about 268 megapixels), small enough that a forged
// header cannot make us ask for gigabytes.
constexpr qint64 kAllocationLimitBytes = qint64(1024) * 1024 * 1024;
constexpr int kRawHalfSizeWidth = 1800;
constexpr int kRawHalfSizeHeight = 1400;
constexpr int kRawThumbnailWidth = 150;
constexpr int kRawThumbnailHeight = 100;
constexpr int kVideoThumbnailSide = 500;
constexpr int kAviThumbnailFrame = 5;

[[noreturn]] void raise(const QString& message) {
    throw OrviaError(message);
}

bool isPicture(const QImage& image) {
    return image.width() > 1 && image.height() > 1;
}

bool fitsAllocationLimit(QSize size) {
    return qint64(size.width()) * size.height() * 4 <= kAllocationLimitBytes;
}

// EXIF orientation codes as Qt's reader transformations, for files Qt decodes.
int exifOrientationOf(QImageIOHandler::Transformations transformation) {
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 0;
    }
}

QImage orientedImage(const QImage& image, int exifOrientation) {
    switch (exifOrientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.transformed(QTransform().rotate(180));
    case 4: return image.mirrored(false, true);
    case 5: return image.mirrored(true, false).transformed(QTransform().rotate(270));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

void applyOrientation(TImageIO& io, const QString& fileName, bool autoOrient) {
    io.params.orientationApplied = false;
    if (!autoOrient)
        return;
    io.params.exifOrientation = ExifAdapter::read(fileName).orientation;
    io.image = orientedImage(io.image, io.params.exifOrientation);
    io.params.orientationApplied = true;
}

// The file's bytes, read into memory. A mapping of the file would turn a file cut short
// while it is decoded (a copy into the folder, a sync client, an editor saving again)
// into a bus error; read, the change makes at worst a broken picture.
QByteArray fileContent(const QString& fileName, qint64 maxBytes = -1) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly))
        raise(QString::fromLocal8Bit(std::strerror(errno)));
    if (file.size() == 0)
        raise(QStringLiteral("The file is empty"));
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (bytes.isEmpty())
        raise(file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The file is empty"));
    return bytes;
}

int samplesOf(QImage::Format format) {
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return 1;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: return 4;
    default: return 3;
    }
}

// Bits per sample and samples per pixel as the file stores them where its header says
// (Qt widens palettes and 16-bit colour when decoding), else as Qt decodes them.
void setDepth(ImageParams& params, QImage::Format format, int headerBits) {
    if (headerBits == 15 || headerBits == 16) {
        params.bitsPerSample = 5;
        params.samplesPerPixel = 3;
        return;
    }
    params.samplesPerPixel = headerBits > 0 && headerBits <= 8 ? 1 : samplesOf(format);
    if (headerBits > 0) {
        params.bitsPerSample = headerBits / params.samplesPerPixel;
        return;
    }
    const QPixelFormat pixel = QImage::toPixelFormat(format);
    params.bitsPerSample = params.samplesPerPixel == 1 ? int(pixel.bitsPerPixel()) : int(pixel.redSize());
}

QByteArray fileHead(const QString& fileName) {
    QFile file;
    return OpenFileByName(file, fileName, QIODevice::ReadOnly) ? file.read(ImageFileFormat::kHeadSize) : QByteArray();
}

// The answers of a multi-page reader are about its current page, so the wanted page is
// reached before anything is asked. Readers that cannot jump (GIF) read their way there.
void goToImage(QImageReader& reader, int imageIndex) {
    if (imageIndex <= 0 || reader.jumpToImage(imageIndex))
        return;
    for (int page = 0; page < imageIndex; ++page) {
        QImage skipped;
        if (!reader.read(&skipped))
            raise(reader.errorString());
    }
}

// The picture in memory as the Qt writer of `qtFormat` writes it.
QByteArray encodeWithQt(const QImage& image, const QByteArray& qtFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, qtFormat);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Parameter reads: the header only, never the pixels. They raise on failure.
ImageParams jpegParams(const QString& fileName) {
    // The frame header follows the metadata segments, which rarely fill the first
    // quarter megabyte; only a file whose header lies further in is read whole.
    constexpr qint64 kHeaderBytes = 256 * 1024;
    const QByteArray start = fileContent(fileName, kHeaderBytes);
    JpegAdapter::Header header = JpegAdapter::readHeader(start);
    if (!header.error.isEmpty() && start.size() == kHeaderBytes)
        header = JpegAdapter::readHeader(fileContent(fileName));
    if (!header.error.isEmpty())
        raise(header.error);
    return {kFileTypeJPEG, header.width, header.height, 8, header.components, 1, 0, false};
}

ImageParams rawParams(const QString& fileName) {
    const RawAdapter::Decoded raw = RawAdapter::readParams(fileName);
    if (!raw.error.isEmpty())
        raise(raw.error);
    return {kFileTypeRAW, raw.fullWidth, raw.fullHeight, raw.bitsPerSample, 3, 1, 0, false};
}

ImageParams qtParams(const QString& fileName, ImageFileType type) {
    PictureFileReader file(fileName, ImageFileFormat::qtFormatName(type));
    QImageReader& reader = file.reader();
    const QSize size = reader.size();
    if (!size.isValid())
        raise(reader.errorString());
    ImageParams params;
    params.fileType = type;
    params.width = size.width();
    params.height = size.height();
    setDepth(params, reader.imageFormat(), ImageFileFormat::headerBitsPerPixel(type, fileHead(fileName)));
    params.exifOrientation = exifOrientationOf(reader.transformation());
    return params;
}

// Raw files are TIFF inside, so their extension decides; otherwise the content does
// where it is recognised, so that a false extension does not hide the format.
ImageParams paramsOf(const QString& fileName) {
    const ImageFileType byExtension = ImageFileFormat::fromExtension(fileName);
    if (byExtension == kFileTypeRAW)
        return rawParams(fileName);
    const ImageFileType byContent = ImageFileFormat::fromFileContent(fileName);
    const ImageFileType type = byContent != kFileTypeUnknown ? byContent : byExtension;
    return type == kFileTypeJPEG ? jpegParams(fileName) : qtParams(fileName, type);
}

TDateTime parseExifDate(const QString& text) {
    bool ok[6] = {};
    const int year = text.mid(0, 4).toInt(&ok[0]);
    const int month = text.mid(5, 2).toInt(&ok[1]);
    const int day = text.mid(8, 2).toInt(&ok[2]);
    const int hour = text.mid(11, 2).toInt(&ok[3]);
    const int minute = text.mid(14, 2).toInt(&ok[4]);
    const int second = text.mid(17, 2).toInt(&ok[5]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return 0;
    const QDateTime taken(QDate(year, month, day), QTime(hour, minute, second));
    return taken.isValid() ? DateTimeFromQt(taken) : 0;
}

// IPTC texts come with NUL padding and Windows line ends.
QString cleanIptcText(QString text) {
    while (text.startsWith(QChar(0)))
        text.remove(0, 1);
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text.replace(QChar('\r'), QChar(' '));
}

}  // namespace

struct TIEFunctions::ReadRequest {
    bool autoOrient = false;
    int imageIndex = 0;
    int jpegWantedWidth = 0;  // 0: full size
    int jpegWantedHeight = 0;
    // The size a picture is shown at; 0: full size. A PNG far larger is read reduced.
    int displayWidth = 0;
    int displayHeight = 0;
    bool rawHalfSize = false;
    bool rawThumbnail = false;
};

TIEFunctions::TIEFunctions(QString programFolder) : programFolder_(std::move(programFolder)) {
    RegisterPlugins({});
}

bool TIEFunctions::IsVideoExtension(const QString& fileName) {
    return ExtensionInList(fileName, kVideoExtensions);
}

bool TIEFunctions::IsJPEGExtension(const QString& fileName, bool alsoDisguised) {
    const FileExtension extension = FileExtension::of(fileName);
    static const QStringList disguised = {QStringLiteral("KJPG"), QStringLiteral("KJPEG"), QStringLiteral("KJP")};
    return extension.format == ImageFormat::JPEG || (alsoDisguised && disguised.contains(extension.text));
}

bool TIEFunctions::IsTIFFExtension(const QString& fileName) {
    return FileExtension::of(fileName).format == ImageFormat::TIFF;
}

bool TIEFunctions::IsGIFExtension(const QString& fileName) {
    return FileExtension::of(fileName).format == ImageFormat::GIF;
}

bool TIEFunctions::IsAVIExtension(const QString& fileName) {
    return SameExtension(fileName, QStringLiteral(".avi"));
}

bool TIEFunctions::IsRawExtension(const QString& fileName) {
    return FileExtension::of(fileName).format == ImageFormat::Raw;
}

bool TIEFunctions::IsShellThumbnailType(const QString& fileName) {
    return ExtensionInList(fileName, kShellThumbnailTypes);
}

bool TIEFunctions::IsOLEType(const QString& fileName) const {
    return ExtensionInList(fileName, SupportedOLETypes);
}

void TIEFunctions::progress(int percent) {
    if (!quiet_ && OnProgress)
        OnProgress(percent);
}

void TIEFunctions::beginOperation(bool showProgress) {
    if (!showProgress)
        quiet_ = true;
}

void TIEFunctions::endOperation(bool showProgress) {
    if (showProgress && !quiet_ && OnProgressEnd)
        OnProgressEnd();
    quiet_ = false;
}

void TIEFunctions::logError(const QString& message) {
    qCDebug(lcImaging) << message;
    if (!OnErrorLog)
        return;
    try {
        OnErrorLog(message);
    } catch (...) {
        // A failing log handler must not turn a reported failure into a crash.
    }
}

bool TIEFunctions::fail(const QString& message) {
    logError(message);
    return false;
}

bool TIEFunctions::readJpeg(TImageIO& io, const QString& fileName, const ReadRequest& request) {
    const QByteArray content = fileContent(fileName);
    const auto decoded = JpegAdapter::decode(
        content, request.jpegWantedWidth, request.jpegWantedHeight, io.image,
        [this](int percent) { progress(percent); }, kAllocationLimitBytes);
    if (!decoded.error.isEmpty())
        raise(decoded.error);
    io.params = {};
    io.params.fileType = kFileTypeJPEG;
    io.params.width = decoded.header.width;
    io.params.height = decoded.header.height;
    io.params.bitsPerSample = 8;
    io.params.samplesPerPixel = decoded.header.components;
    io.params.jpegScaleUsed = decoded.scale;
    io.metadataSource = fileName;
    applyOrientation(io, fileName, request.autoOrient);
    return isPicture(io.image);
}

bool TIEFunctions::readRaw(TImageIO& io, const QString& fileName, const ReadRequest& request) {
    RawAdapter::Options options;
    options.bestDisplay = AutoSetBestRawDisplay;
    options.halfSize = request.rawHalfSize;
    options.embeddedThumbnail = request.rawThumbnail;
    options.allocationLimit = kAllocationLimitBytes;
    RawAdapter::Decoded decoded = RawAdapter::decode(fileName, options);
    if (!decoded.error.isEmpty())
        raise(decoded.error);
    io.image = std::move(decoded.image);
    io.params = {};
    io.params.fileType = kFileTypeRAW;
    io.metadataSource = fileName;
    io.params.width = decoded.fullWidth;
    io.params.height = decoded.fullHeight;
    io.params.bitsPerSample = decoded.bitsPerSample;
    io.params.samplesPerPixel = 3;
    return isPicture(io.image);
}

bool TIEFunctions::readWithQt(TImageIO& io, const QString& fileName, int fileType, const QByteArray& qtFormat,
                              const ReadRequest& request) {
    PictureFileReader file(fileName, qtFormat);
    QImageReader& reader = file.reader();
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(int(kAllocationLimitBytes / (1024 * 1024)));
    reader.setAutoTransform(request.autoOrient);
    goToImage(reader, request.imageIndex);
    if (!reader.canRead())
        raise(reader.errorString());
    if (!fitsAllocationLimit(reader.size()))
        raise(QStringLiteral("The picture is too large to load (%1 x %2)")
                  .arg(reader.size().width())
                  .arg(reader.size().height()));
    io.params = {};
    io.params.fileType = fileType;
    setDepth(io.params, reader.imageFormat(),
             ImageFileFormat::headerBitsPerPixel(ImageFileType(fileType), fileHead(fileName)));
    const int pngScale = fileType == kFileTypePNG ? PngAdapter::scaleFor(reader.size().width(), reader.size().height(),
                                                                         request.displayWidth, request.displayHeight)
                                                  : 1;
    if (pngScale > 1)
        return readReducedPng(io, fileName, pngScale, exifOrientationOf(reader.transformation()), request.autoOrient);
    QImage image;
    if (!reader.read(&image))
        raise(reader.errorString());
    io.image = std::move(image);
    io.params.width = io.image.width();
    io.params.height = io.image.height();
    io.params.exifOrientation = exifOrientationOf(reader.transformation());
    io.params.orientationApplied = request.autoOrient;
    io.metadataSource = fileName;
    progress(100);
    return isPicture(io.image);
}

// Qt's PNG reader decodes at full size whatever size it is asked for; libpng's rows are
// reduced as they come.
bool TIEFunctions::readReducedPng(TImageIO& io, const QString& fileName, int scale, int exifOrientation,
                                  bool autoOrient) {
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly))
        raise(QString::fromLocal8Bit(std::strerror(errno)));
    const PngAdapter::Decoded decoded = PngAdapter::decodeReduced(file, scale, kAllocationLimitBytes / 4, io.image,
                                                                  [this](int percent) { progress(percent); });
    if (!decoded.error.isEmpty())
        raise(decoded.error);
    io.params.width = decoded.fullWidth;
    io.params.height = decoded.fullHeight;
    io.params.jpegScaleUsed = scale;
    io.params.exifOrientation = exifOrientation;
    io.params.orientationApplied = autoOrient;
    if (autoOrient)
        io.image = orientedImage(io.image, exifOrientation);
    io.metadataSource = fileName;
    progress(100);
    return isPicture(io.image);
}

bool TIEFunctions::readWithModule(TImageIO& io, const QString& fileName, const QString& module) {
    QString error;
    QImage image = modules_.read(module, fileName, error);
    if (image.isNull())
        raise(error);
    io.image = std::move(image);
    io.params = {};
    io.params.fileType = kFileTypeModule;
    io.metadataSource.clear();
    io.params.width = io.image.width();
    io.params.height = io.image.height();
    io.params.bitsPerSample = 8;
    io.params.samplesPerPixel = 4;
    return isPicture(io.image);
}

bool TIEFunctions::readByExtension(TImageIO& io, const QString& fileName, const FileExtension& extension,
                                   const ReadRequest& request) {
    const ImageFileType type = ImageFileFormat::fromExtension(extension);
    if (type == kFileTypeRAW && modules_.replacesRawReader())
        return readWithModule(io, fileName, ReaderModules::kRawModule);
    if (type == kFileTypeJPEG)
        return readJpeg(io, fileName, request);
    if (type == kFileTypeRAW)
        return readRaw(io, fileName, request);
    const QByteArray qtFormat = ImageFileFormat::qtFormatName(type);
    if (!qtFormat.isEmpty())
        return readWithQt(io, fileName, type, qtFormat, request);
    const QString module = modules_.moduleFor(extension);
    if (!module.isEmpty())
        return readWithModule(io, fileName, module);
    raise(QStringLiteral("No reader for %1").arg(QFileInfo(fileName).fileName()));
}

bool TIEFunctions::readByContent(TImageIO& io, const QString& fileName, const ReadRequest& request) {
    const ImageFileType type = ImageFileFormat::fromFileContent(fileName);
    if (type == kFileTypeJPEG)
        return readJpeg(io, fileName, request);
    const QByteArray qtFormat = ImageFileFormat::qtFormatName(type);
    if (qtFormat.isEmpty())
        raise(tr("Unknown image type"));
    return readWithQt(io, fileName, type, qtFormat, request);
}

bool TIEFunctions::LoadImage(TImageIO& io, const QString& fileName, int imageIndex, bool allowFalseExt,
                             bool autoOrient) {
    return loadImage(io, fileName, FileExtension::of(fileName), imageIndex, allowFalseExt, autoOrient);
}

bool TIEFunctions::loadImage(TImageIO& io, const QString& fileName, const FileExtension& extension, int imageIndex,
                             bool allowFalseExt, bool autoOrient) {
    errorText_.clear();
    io.image = QImage();
    ReadRequest request;
    request.autoOrient = autoOrient;
    request.imageIndex = imageIndex;
    bool read = false;
    try {
        read = readByExtension(io, fileName, extension, request);
    } catch (const OrviaError& error) {
        qCDebug(lcImaging) << fileName << error.message();
    }
    try {
        if (read)
            return true;
        if (!allowFalseExt || !UpperExtensionInList(extension.text, FalseExtensionformats))
            raise(tr("Unknown Extension"));
        if (!LoadImageByContent(io, fileName, false, -1, -1, false))
            raise(tr("Load Error"));
        return true;
    } catch (const OrviaError& error) {
        errorText_ = error.message();
        return fail(errorText_);
    }
}

bool TIEFunctions::readRawForDisplay(TImageIO& io, const QString& fileName, const FileExtension& extension,
                                     bool autoOrient, int wantedWidth, int wantedHeight) {
    ReadRequest request;
    request.autoOrient = autoOrient;
    request.rawHalfSize = wantedWidth <= kRawHalfSizeWidth && wantedHeight <= kRawHalfSizeHeight;
    request.rawThumbnail = wantedWidth <= kRawThumbnailWidth && wantedHeight <= kRawThumbnailHeight;
    try {
        if (request.rawThumbnail)
            return readRaw(io, fileName, request);
        return readByExtension(io, fileName, extension, request);
    } catch (const OrviaError& error) {
        return fail(error.message());
    }
}

bool TIEFunctions::readScaledJpeg(TImageIO& io, const QString& fileName, bool autoOrient, int wantedWidth,
                                  int wantedHeight) {
    ReadRequest request;
    request.autoOrient = autoOrient;
    if (wantedWidth > 0 && wantedHeight > 0) {
        request.jpegWantedWidth = wantedWidth;
        request.jpegWantedHeight = wantedHeight;
    }
    try {
        if (!readJpeg(io, fileName, request))
            raise(tr("Invalid loaded image"));
        return true;
    } catch (const OrviaError& error) {
        return fail(error.message());
    }
}

bool TIEFunctions::LoadImageForDisplay(TImageIO& io, const QString& fileName, bool autoOrient, bool sizeReduction,
                                       int wantedWidth, int wantedHeight) {
    return LoadImageForDisplay(io, fileName, FileExtension::of(fileName), autoOrient, sizeReduction, wantedWidth,
                               wantedHeight);
}

bool TIEFunctions::LoadImageForDisplay(TImageIO& io, const QString& fileName, const FileExtension& extension,
                                       bool autoOrient, bool sizeReduction, int wantedWidth, int wantedHeight) {
    if (sizeReduction && extension.format == ImageFormat::Raw) {
        if (!readRawForDisplay(io, fileName, extension, autoOrient, wantedWidth, wantedHeight))
            raise(tr("Error Raw loading ") + fileName);
        return true;
    }
    if (sizeReduction && extension.format == ImageFormat::JPEG) {
        if (!readScaledJpeg(io, fileName, autoOrient, wantedWidth, wantedHeight))
            raise(tr("Error 1 loading ") + fileName);
        return true;
    }
    ReadRequest request;
    request.autoOrient = autoOrient;
    if (sizeReduction) {
        request.displayWidth = wantedWidth;
        request.displayHeight = wantedHeight;
    }
    bool read = false;
    try {
        read = readByExtension(io, fileName, extension, request);
    } catch (const OrviaError& error) {
        logError(error.message());
    }
    if (!read)
        raise(tr("Error 2 loading ") + fileName);
    return true;
}

bool TIEFunctions::LoadImageIntoView(const std::function<void(const TImageIO&)>& view, const QString& fileName,
                                     bool showProgress, bool autoOrient, bool sizeReduction, int wantedWidth,
                                     int wantedHeight) {
    beginOperation(showProgress);
    bool loaded = false;
    try {
        loaded = LoadImageForDisplay(io_, fileName, autoOrient, sizeReduction, wantedWidth, wantedHeight);
        if (loaded && view)
            view(io_);
    } catch (const OrviaError& error) {
        logError(error.message());
    }
    endOperation(showProgress);
    return loaded;
}

bool TIEFunctions::LoadImageByContent(TImageIO& io, const QString& fileName, bool autoOrient, int wantedWidth,
                                      int wantedHeight, bool sizedJPEG) {
    ReadRequest request;
    request.autoOrient = autoOrient;
    if (sizedJPEG && wantedWidth > 0 && wantedHeight > 0) {
        request.jpegWantedWidth = wantedWidth;
        request.jpegWantedHeight = wantedHeight;
    }
    try {
        if (!readByContent(io, fileName, request))
            raise(tr("Invalid Image"));
        return true;
    } catch (const OrviaError& error) {
        return fail(error.message());
    }
}

bool TIEFunctions::LoadBitmap(QImage& bitmap, const QString& fileName, bool showProgress, bool autoOrient,
                              int wantedWidth, int wantedHeight) {
    beginOperation(showProgress);
    TImageIO io;
    io.image = std::move(bitmap);  // lends its buffer to the decoder
    const bool sized = wantedWidth > 1 && wantedHeight > 1;
    const FileExtension extension = FileExtension::of(fileName);
    bool loaded = false;
    if (sized && extension.format == ImageFormat::Raw) {
        loaded = readRawForDisplay(io, fileName, extension, autoOrient, wantedWidth, wantedHeight);
    } else if (sized && extension.format == ImageFormat::JPEG) {
        loaded = readScaledJpeg(io, fileName, autoOrient, wantedWidth, wantedHeight);
    } else {
        loaded = loadImage(io, fileName, extension, 0, true, false);
        if (!loaded)
            logError(tr("Error loading ") + fileName);
    }
    bitmap = loaded ? std::move(io.image) : QImage();
    io_.params = io.params;
    endOperation(showProgress);
    return loaded;
}

bool TIEFunctions::ReadImageParams(const QString& fileName) {
    beginOperation(false);
    io_ = {};
    bool read = false;
    try {
        io_.params = paramsOf(fileName);
        read = true;
    } catch (const OrviaError& error) {
        logError(error.message());
    }
    endOperation(false);
    return read;
}

TImageProperties TIEFunctions::GetImageProperties(const QString& fileName) {
    if (!ReadImageParams(fileName))
        return {};
    return PropertiesFromParams(io_.params);
}

QByteArray TIEFunctions::encode(const TImageIO& io, int fileType, const QString& fileName, bool resetOrientation) {
    QByteArray bytes;
    if (fileType == kFileTypeJPEG) {
        const JpegAdapter::Encoded encoded = JpegAdapter::encode(io.image, jpegQuality_);
        if (!encoded.error.isEmpty()) {
            logError(encoded.error);
            raise(tr("Error #%1 saving to %2").arg(encoded.warningCode).arg(fileName));
        }
        bytes = encoded.data;
    } else {
        const QByteArray qtFormat = ImageFileFormat::qtFormatName(ImageFileType(fileType));
        bytes = qtFormat.isEmpty() ? QByteArray() : encodeWithQt(io.image, qtFormat);
        if (bytes.isEmpty())
            raise(tr("Error saving to ") + fileName);
    }
    if (io.metadataSource.isEmpty())
        return bytes;
    const ExifAdapter::Rewritten rewritten = ExifAdapter::withMetadataOf(bytes, io.metadataSource, resetOrientation);
    if (!rewritten.error.isEmpty()) {
        qCDebug(lcImaging) << "metadata not carried over to" << fileName << rewritten.error;
        return bytes;
    }
    return rewritten.data;
}

bool TIEFunctions::writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        logError(file.errorString());
        raise(tr("Error saving to ") + fileName);
    }
    file.close();
    if (QFileInfo(fileName).size() <= 0)
        raise(tr("Null file created when saving to ") + fileName);
    return true;
}

bool TIEFunctions::SaveImage(TImageIO& io, const QString& fileName, bool forceJPEG, int quality,
                             bool resetOrientation) {
    if (quality > 0)
        jpegQuality_ = quality;
    if (FileExistsSafe(fileName) && IsReadOnly(fileName) && !ClearReadOnly(fileName)) {
        ShowMessage(MessageIcon::Warning, tr("An error was encountered resetting the read-only tag on the file, %1.  ")
                                              .arg(QFileInfo(fileName).fileName()));
    }
    try {
        if (!forceJPEG && ExtensionInList(fileName, FalseExtensionformats)) {
            if (!SaveImageByContent(io, fileName))
                raise(tr("Save Unknown Extension Error"));
            return true;
        }
        const int type = forceJPEG ? kFileTypeJPEG : ImageFileFormat::fromExtension(fileName);
        return writeFile(fileName, encode(io, type, fileName, resetOrientation));
    } catch (const OrviaError& error) {
        return fail(error.message());
    }
}

bool TIEFunctions::SaveImageByContent(TImageIO& io, const QString& fileName) {
    static const QList<ImageFileType> writable = {kFileTypeTIFF, kFileTypeGIF, kFileTypeJPEG,
                                                  kFileTypePCX,  kFileTypeBMP, kFileTypeICO,
                                                  kFileTypePNG,  kFileTypeTGA, kFileTypePXM};
    try {
        const ImageFileType type = ImageFileFormat::fromFileContent(fileName);
        if (!writable.contains(type))
            raise(tr("Unknown File type error"));
        return writeFile(fileName, encode(io, type, fileName, false));
    } catch (const OrviaError& error) {
        return fail(error.message());
    }
}

bool TIEFunctions::SaveBitmap(QImage& bitmap, const QString& fileName, bool showProgress, bool reduceTo256,
                              bool forceJPEG, int quality, bool resetOrientation) {
    beginOperation(showProgress);
    QImage picture = bitmap;
    if (reduceTo256) {
        picture = picture.convertToFormat(QImage::Format_Indexed8);
        if (picture.isNull()) {
            endOperation(showProgress);
            return false;
        }
    }
    if (SameExtension(fileName, QStringLiteral(".bmp")) && !forceJPEG) {
        try {
            return writeFile(fileName, encodeWithQt(picture, "bmp"));
        } catch (const OrviaError& error) {
            return fail(error.message());
        }
    }
    TImageIO io;
    io.image = picture;
    const bool saved = SaveImage(io, fileName, forceJPEG, quality, resetOrientation);
    endOperation(showProgress);
    return saved;
}

bool TIEFunctions::SaveBitmapAsJPEG(QImage& bitmap, const QString& fileName, bool showProgress, int quality,
                                    bool resetOrientation) {
    return SaveBitmap(bitmap, fileName, showProgress, false, true, quality, resetOrientation);
}

QImage TIEFunctions::grabVideoPicture(const QString& sourceFile) {
    if (IsShellThumbnailType(sourceFile)) {
        return shellThumbnailGrabber
                   ? shellThumbnailGrabber(sourceFile, 0, QSize(kVideoThumbnailSide, kVideoThumbnailSide))
                   : QImage();
    }
    if (!IsAVIExtension(sourceFile) || !videoFrameGrabber)
        return {};
    return videoFrameGrabber(sourceFile, kAviThumbnailFrame, QSize());
}

bool TIEFunctions::readThumbnailSource(TImageIO& io, const QString& sourceFile, const ThumbnailOptions& options) {
    if (IsShellThumbnailType(sourceFile) || IsOLEType(sourceFile)) {
        io.image = grabVideoPicture(sourceFile);
        if (!isPicture(io.image))
            raise(tr("OLE Load Error"));
        io.params = {};
        io.params.width = io.image.width();
        io.params.height = io.image.height();
        io.metadataSource.clear();
        return true;
    }
    const bool sized = options.width > 1 || options.height > 1;
    if (!IsJPEGExtension(sourceFile) || !sized) {
        if (!LoadImage(io, sourceFile, 0, true, options.autoOrient))
            raise(tr("Load Error"));
        return true;
    }
    if (!readScaledJpeg(io, sourceFile, options.autoOrient, options.width, options.height))
        raise(tr("JPEG Load Error"));
    return true;
}

namespace {

// Room for the frame around the picture: a soft shadow needs its blur on all sides.
int frameAllowance(const ThumbnailOptions& options) {
    if (!options.addBorder)
        return 0;
    if (options.shadowColour != clNone)
        return options.borderWidth;
    const int radius = std::max(options.borderWidth, 3);
    return 5 * radius + 2 * std::abs(options.borderWidth);
}

void drawOutline(QImage& bitmap, TColor colour) {
    QPainter painter(&bitmap);
    painter.setPen(ColorToQColor(colour));
    painter.drawRect(0, 0, bitmap.width() - 1, bitmap.height() - 1);
}

// A hard drop shadow: the picture grows by `width` to the right and downwards.
void addHardShadow(QImage& bitmap, int width, TColor shadowColour, TColor backColour) {
    QImage framed(bitmap.width() + width, bitmap.height() + width, QImage::Format_RGB32);
    framed.fill(ColorToQColor(shadowColour));
    QPainter painter(&framed);
    painter.drawImage(0, 0, bitmap);
    const QColor back = ColorToQColor(backColour);
    painter.fillRect(bitmap.width(), 0, width, width, back);
    painter.fillRect(0, bitmap.height(), width, width, back);
    painter.end();
    bitmap = std::move(framed);
}

}  // namespace

bool TIEFunctions::MakeThumbnailBitmap(QImage& bitmap, const QString& sourceFile, const ThumbnailOptions& options) {
    beginOperation(options.showProgress);
    TImageIO io;
    bool made = false;
    try {
        const int allowance = frameAllowance(options);
        ThumbnailOptions sized = options;
        sized.width = options.width - allowance;
        sized.height = options.height - allowance;
        readThumbnailSource(io, sourceFile, sized);
        const QSize fitted = FitSize(io.image.width(), io.image.height(), sized.width, sized.height, false, true);
        const bool fullScale = io.params.jpegScaleUsed == 1;
        const bool smaller = io.image.width() < fitted.width() && io.image.height() < fitted.height();
        if (!options.enlargeSmall && fullScale && smaller) {
            made = true;
        } else {
            ResizeOptions resize;
            resize.convert1Bit = options.addBorder || options.addOutline;
            resize.quality = options.resampleQuality;
            if (!ResizeGraphic(io.image, fitted.width(), fitted.height(), resize))
                raise(tr("Bitmap resize error"));
            if (options.addOutline)
                drawOutline(io.image, options.outlineColour);
            if (options.addBorder && options.shadowColour != clNone)
                addHardShadow(io.image, options.borderWidth, options.shadowColour, options.backColour);
            else if (options.addBorder)
                AddSoftShadowBorder(io.image, std::max(options.borderWidth, 3), options.backColour,
                                    options.borderWidth);
            made = true;
        }
    } catch (const OrviaError& error) {
        logError(error.message());
    }
    if (made) {
        bitmap = io.image;
        io_ = std::move(io);
    }
    endOperation(options.showProgress);
    return made;
}

bool TIEFunctions::CreateResizedCopy(const QString& sourceFile, const QString& destFile, bool clearMetadata,
                                     bool showProgress, bool enlargeSmall, int resampleQuality, bool autoOrient,
                                     int quality, int height, int width) {
    ThumbnailOptions options;
    options.showProgress = showProgress;
    options.enlargeSmall = enlargeSmall;
    options.resampleQuality = resampleQuality;
    options.autoOrient = autoOrient;
    options.height = height;
    options.width = width;
    QImage resized;
    if (!MakeThumbnailBitmap(resized, sourceFile, options))
        return fail(tr("Thumb creation error"));
    TImageIO io = io_;
    if (clearMetadata)
        io.metadataSource.clear();
    if (!SaveImage(io, destFile, false, quality, autoOrient))
        return fail(tr("Save Error"));
    return true;
}

bool TIEFunctions::ReadIPTCCaptionAndKeywords(const QString& fileName, QString& caption, QStringList& keywords) {
    keywords.clear();
    caption.clear();
    if (!ExtensionInList(fileName, kIptcTypes))
        return true;
    if (!ReadImageParams(fileName))
        return fail(tr("Get Params Error"));
    const ExifAdapter::Fields fields = ExifAdapter::read(fileName);
    if (!fields.error.isEmpty())
        return fail(fields.error);
    caption = cleanIptcText(fields.iptcCaption);
    for (const QString& keyword : fields.iptcKeywords)
        keywords.append(cleanIptcText(keyword));
    return true;
}

QString TIEFunctions::GetIPTCCaption(const QString& fileName) {
    QString caption;
    QStringList keywords;
    return ReadIPTCCaptionAndKeywords(fileName, caption, keywords) ? caption : QString();
}

TDateTime TIEFunctions::GetDateTaken(const QString& fileName, bool fallBackToFileDate) {
    TDateTime taken = 0;
    if (IsJPEGExtension(fileName, true)) {
        if (!ReadImageParams(fileName)) {
            logError(tr("Get Params Error"));
            return 0;
        }
        const ExifAdapter::Fields fields = ExifAdapter::read(fileName);
        if (fields.hasExif)
            taken = parseExifDate(fields.dateTimeOriginal);
    }
    if (taken < 1 && fallBackToFileDate)
        taken = FileDateTime(fileName, true);
    return taken;
}

void TIEFunctions::RegisterPlugins(const QString& folder) {
    modules_.registerFrom(folder, programFolder_);
}

QString TIEFunctions::GetSupportedImageFormats(bool withIcons, bool withPluginFormats) const {
    QString formats = kBaseFormats;
    if (withIcons)
        formats += QStringLiteral("*.ICO;");
    if (withPluginFormats && modules_.isPresent(ReaderModules::kImageMagickModule))
        formats += kImageMagickFormats;
    return formats;
}

bool TIEFunctions::NeedsImageMagickPlugin(const QString& fileName) const {
    return !modules_.isPresent(ReaderModules::kImageMagickModule) && ExtensionInList(fileName, kImageMagickFormats);
}

QString TIEFunctions::GetImageDimensions(const QString& fileName, bool useCache, TDateTime fileDate) {
    if (!ExtensionInList(fileName, readableImageList() + FalseExtensionformats))
        return {};
    const QString key = CacheKey(fileName, fileDate);
    if (useCache && dimensionCacheLookup) {
        const QString cached = dimensionCacheLookup(key);
        if (!cached.isEmpty())
            return cached;
    }
    const TImageProperties properties = GetImageProperties(fileName);
    if (properties.width == 0 || properties.height == 0)
        return {};
    const QString text =
        QStringLiteral("%1x%2x%3bit").arg(properties.width).arg(properties.height).arg(properties.bitsPerPixel);
    if (dimensionCacheStore)
        dimensionCacheStore(key, text);
    return text;
}

int TIEFunctions::GetGIFFrameCount(const QString& fileName) {
    if (!IsGIFExtension(fileName))
        return 0;
    PictureFileReader file(fileName, "gif");
    return std::max(file->imageCount(), 0);
}

}  // namespace orvia
