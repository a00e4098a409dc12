#pragma once

#include "saver/library/FileExtension.h"
#include "saver/library/MediaKind.h"

#include <QString>
#include <QtGlobal>

namespace orvia {

struct TSettings;

// The value that describes one playable file, copied out of a playlist row or built
// from a file name. Copied, never shared.
struct TFileRecord {
    qint32 FileID = -1;
    qint32 ItemNo = -1;  // KeyID of the row the record was read from
    QString Filename;
    qint32 PathID = -1;
    QString Path;      // folder with a trailing separator
    QString FullName;  // Path followed by Filename
    QString OriginalExtension;
    // The extension of Filename as worked out when the file was listed or the record was
    // built from its name; what decides by the extension reads it here.
    FileExtension Extension;
    TMediaKind Kind = mkUnknown;
    qint16 StorageMethod = -1;
    bool IsFalseExtension = false;
    qint16 LoadScale = 1;  // reduction the image was loaded at; zoom arithmetic divides by it
    qint32 Zoom = -1;      // one of the zoom codes below, or a percentage once shown

    // Back to the empty record; ItemNo keeps its value.
    void clear();
};

// Initial display size codes of a file record.
inline constexpr qint32 kZoomFit = -5;
inline constexpr qint32 kZoomStretchOnly = -4;
inline constexpr qint32 kZoomShrinkOnly = -3;
inline constexpr qint32 kZoomActualSize = -1;

// The initial zoom of a file of `kind`: images follow ImageStretch/ImageShrink, videos
// VideoStretch/VideoShrink; every other kind is shown at actual size.
qint32 ZoomForKind(TMediaKind kind, const TSettings& settings);

}  // namespace orvia

namespace orvia {

// The folder part of a full file name, with its trailing separator ("/", or "\" in a
// path written on Windows), and the name part after it.
QString FolderOfFile(const QString& fullName);
QString NameOfFile(const QString& fullName);

}  // namespace orvia
