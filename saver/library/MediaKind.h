#pragma once

#include <QString>
#include <QtGlobal>

namespace orvia {

// What a file is, decided by its extension. The values are those of the settings
// and the program; the playlist tables store the codes of MediaKindToCode instead.
enum TMediaKind : quint8 {
    mkImage = 0,
    mkText = 1,
    mkSound = 2,
    mkVideo = 3,
    mkCommonWindows = 4,
    mkCustom = 5,
    mkOther = 6,
    mkUnknown = 7,
};

// The code stored in a playlist row's ZMTFileType field: image 1, text 2, video 3,
// sound 4, common Windows 5, custom 8, other 9, unknown -1.
int MediaKindToCode(TMediaKind kind);
// The kind of a stored code; a code that belongs to no kind gives mkUnknown.
TMediaKind MediaKindFromCode(int code);
// The name shown in the file grid's "ZMT Type" column, such as "Image file".
QString MediaKindName(TMediaKind kind);

// Which display shows a file of a kind.
enum class FileDisplay { None, ImageView, TextPanel, MultimediaPanel, DocumentView };

// Images go to the image view, text to the text panel, sound and video to the
// multimedia panel, common Windows files to the document view; custom, other and
// unknown files have no display and are not shown.
FileDisplay GetDisplayMode(TMediaKind kind);

}  // namespace orvia
