#pragma once

#include "saver/library/FileExtension.h"
#include "saver/library/MediaKind.h"

#include <QString>

namespace orvia {

struct FormatSettings;
class ImageFormatSource;

// Which lists GetImageFormats returns.
enum class ImageFormatList {
    ReadableAndFalse = 0,  // the readable-image list followed by the false extensions
    Readable = 1,
    FalseExtensions = 3,
};

// The media kind of a file and the image formats the program accepts, decided by
// the extension lists of the settings and by the image services.
class MediaFormats {
public:
    // Extensions under which pictures are stored with a name of their own, used when
    // neither the image services nor formats.sdl name any.
    static inline const QString kDefaultFalseExtensions = QStringLiteral("*.THM;*.JFIF;*.JFI;*.PJPEG;*.PJP;*.DIB;");

    // formats.sdl is looked for in `programFolder` (with a trailing "/"). The settings
    // and the image services must outlive this object.
    MediaFormats(const FormatSettings& settings, ImageFormatSource& images, QString programFolder);

    // The kind by the first list the extension matches: false extensions and images
    // give mkImage, then text, sound, video, common Windows; else mkUnknown.
    TMediaKind getzmttype(const QString& fileName);
    TMediaKind getzmttype(const FileExtension& extension);

    // For an image: whether the file's extension (with its dot) occurs anywhere in
    // the false-extension list, so ".JP" counts when "*.JPG;" is listed. A name
    // without extension is never a false extension.
    bool IsFileFalseExt(TMediaKind kind, const FileExtension& extension);

    // Whether a file may be added to a favorites list: any kind but mkUnknown.
    bool checkformatsupported(const QString& fileName);

    // Whether the image services can open the file as a picture: its extension occurs
    // in the text of GetImageFormats(ReadableAndFalse), as for IsFileFalseExt.
    bool CheckImageFormatSupported(const QString& fileName);

    QString GetImageFormats(ImageFormatList list);

    // The image services' false-extension list, else formats.sdl's, else the
    // built-in one; whatever was found is handed back to the image services, which
    // keep it for the rest of the run.
    QString falseExtensionList();

private:
    const FormatSettings& settings_;
    ImageFormatSource& images_;
    QString programFolder_;
};

}  // namespace orvia
