#pragma once

#include "common/ColorNames.h"
#include "common/DateTime.h"
#include "saver/imaging/ImageProperties.h"
#include "saver/imaging/ReaderModules.h"
#include "saver/library/FileExtension.h"
#include "saver/library/ImageFormatSource.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {

// How MakeThumbnailBitmap frames and sizes the picture it reads.
struct ThumbnailOptions {
    bool showProgress = false;
    TColor backColour = 0x00FFFFFF;
    int borderWidth = 0;
    TColor shadowColour = clNone;  // clNone: a soft shadow instead of a hard one
    bool addBorder = false;
    TColor outlineColour = 0;
    bool addOutline = false;
    bool enlargeSmall = false;
    int resampleQuality = 0;  // see ResampleFilterFor
    bool autoOrient = false;
    int height = 0;
    int width = 0;
};

// The one component through which the program reads, inspects and writes picture files:
// which reader serves which extension, reduced-size decoding for small renditions, files
// whose extension hides another format, reader modules, properties, IPTC captions, the
// EXIF date taken and resized copies. Used from the main thread only; not re-entrant.
class TIEFunctions final : public ImageFormatSource {
public:
    // Where a video thumbnail comes from until the media back end delivers frames: the
    // picture of `fileName` at `frameIndex`, fitted into `size`; null when there is none.
    using FrameGrabber = std::function<QImage(const QString& fileName, int frameIndex, QSize size)>;

    // `programFolder` is where reader modules are looked for when no folder is given.
    explicit TIEFunctions(QString programFolder = {});

    // Extensions that may hide another picture format ("*.THM;"): read and written by content.
    QString FalseExtensionformats;
    QString SupportedOLETypes = QStringLiteral("*.AVI;");
    bool AutoSetBestRawDisplay = true;

    std::function<void(int percent)> OnProgress;
    std::function<void()> OnProgressEnd;
    std::function<void(const QString& message)> OnErrorLog;

    FrameGrabber shellThumbnailGrabber;  // the shell-thumbnail video types
    FrameGrabber videoFrameGrabber;      // the SupportedOLETypes files

    // The image-dimension cache, when one is connected: lookup answers an empty text for
    // a key it does not hold.
    std::function<QString(const QString& key)> dimensionCacheLookup;
    std::function<void(const QString& key, const QString& text)> dimensionCacheStore;

    // Extension families.
    static bool IsVideoExtension(const QString& fileName);
    static bool IsJPEGExtension(const QString& fileName, bool alsoDisguised = false);
    static bool IsTIFFExtension(const QString& fileName);
    static bool IsGIFExtension(const QString& fileName);
    static bool IsAVIExtension(const QString& fileName);
    static bool IsRawExtension(const QString& fileName);
    static bool IsShellThumbnailType(const QString& fileName);
    bool IsOLEType(const QString& fileName) const;

    // Reading. A picture counts as read only when both sides exceed one pixel.
    bool LoadImage(TImageIO& io, const QString& fileName, int imageIndex, bool allowFalseExt, bool autoOrient);
    // Raises OrviaError with the message instead of answering false.
    bool LoadImageForDisplay(TImageIO& io, const QString& fileName, bool autoOrient, bool sizeReduction,
                             int wantedWidth, int wantedHeight);
    // The same for a file whose extension was worked out when it was listed.
    bool LoadImageForDisplay(TImageIO& io, const QString& fileName, const FileExtension& extension, bool autoOrient,
                             bool sizeReduction, int wantedWidth, int wantedHeight);
    // Hands the read picture to `view`; any error gives false.
    bool LoadImageIntoView(const std::function<void(const TImageIO&)>& view, const QString& fileName, bool showProgress,
                           bool autoOrient, bool sizeReduction, int wantedWidth, int wantedHeight);
    // wantedWidth and wantedHeight -1 read a JPEG at full size.
    bool LoadImageByContent(TImageIO& io, const QString& fileName, bool autoOrient, int wantedWidth, int wantedHeight,
                            bool sizedJPEG);
    bool LoadBitmap(QImage& bitmap, const QString& fileName, bool showProgress, bool autoOrient, int wantedWidth,
                    int wantedHeight);
    // The message of the last failed read of LoadImage.
    QString LoadErrorText() const { return errorText_; }

    // Parameters only, into the component's own io(); never decodes pixels.
    bool ReadImageParams(const QString& fileName);
    const TImageIO& io() const { return io_; }
    TImageProperties GetImageProperties(const QString& fileName);

    // Writing. `quality` 0 keeps the previous JPEG quality.
    bool SaveImage(TImageIO& io, const QString& fileName, bool forceJPEG, int quality, bool resetOrientation);
    bool SaveImageByContent(TImageIO& io, const QString& fileName);
    bool SaveBitmap(QImage& bitmap, const QString& fileName, bool showProgress, bool reduceTo256, bool forceJPEG,
                    int quality, bool resetOrientation);
    bool SaveBitmapAsJPEG(QImage& bitmap, const QString& fileName, bool showProgress, int quality,
                          bool resetOrientation);
    bool MakeThumbnailBitmap(QImage& bitmap, const QString& sourceFile, const ThumbnailOptions& options);
    bool CreateResizedCopy(const QString& sourceFile, const QString& destFile, bool clearMetadata, bool showProgress,
                           bool enlargeSmall, int resampleQuality, bool autoOrient, int quality, int height, int width);

    // Metadata.
    QString GetIPTCCaption(const QString& fileName);
    bool ReadIPTCCaptionAndKeywords(const QString& fileName, QString& caption, QStringList& keywords);
    // 0 when there is none.
    TDateTime GetDateTaken(const QString& fileName, bool fallBackToFileDate);

    // Formats and reader modules.
    void RegisterPlugins(const QString& folder);
    QString GetSupportedImageFormats(bool withIcons, bool withPluginFormats) const;
    bool NeedsImageMagickPlugin(const QString& fileName) const;

    // "800x600x24bit", or empty; cached when a cache is connected.
    QString GetImageDimensions(const QString& fileName, bool useCache, TDateTime fileDate);
    int GetGIFFrameCount(const QString& fileName);

    // ImageFormatSource
    QString readableImageList() const override { return GetSupportedImageFormats(true, true); }
    QString falseExtensions() const override { return FalseExtensionformats; }
    void setFalseExtensions(const QString& list) override { FalseExtensionformats = list; }

private:
    struct ReadRequest;

    bool loadImage(TImageIO& io, const QString& fileName, const FileExtension& extension, int imageIndex,
                   bool allowFalseExt, bool autoOrient);
    bool readByExtension(TImageIO& io, const QString& fileName, const FileExtension& extension,
                         const ReadRequest& request);
    bool readByContent(TImageIO& io, const QString& fileName, const ReadRequest& request);
    bool readJpeg(TImageIO& io, const QString& fileName, const ReadRequest& request);
    bool readRaw(TImageIO& io, const QString& fileName, const ReadRequest& request);
    bool readWithQt(TImageIO& io, const QString& fileName, int fileType, const QByteArray& qtFormat,
                    const ReadRequest& request);
    bool readReducedPng(TImageIO& io, const QString& fileName, int scale, int exifOrientation, bool autoOrient);
    bool readWithModule(TImageIO& io, const QString& fileName, const QString& module);
    bool readRawForDisplay(TImageIO& io, const QString& fileName, const FileExtension& extension, bool autoOrient,
                           int wantedWidth, int wantedHeight);
    bool readScaledJpeg(TImageIO& io, const QString& fileName, bool autoOrient, int wantedWidth, int wantedHeight);
    bool readThumbnailSource(TImageIO& io, const QString& sourceFile, const ThumbnailOptions& options);
    QImage grabVideoPicture(const QString& sourceFile);
    bool writeFile(const QString& fileName, const QByteArray& bytes);
    QByteArray encode(const TImageIO& io, int fileType, const QString& fileName, bool resetOrientation);

    void progress(int percent);
    void beginOperation(bool showProgress);
    void endOperation(bool showProgress);
    void logError(const QString& message);
    bool fail(const QString& message);

    QString programFolder_;
    ReaderModules modules_;
    TImageIO io_;
    QString errorText_;
    int jpegQuality_ = 80;
    bool quiet_ = false;
};

}  // namespace orvia
