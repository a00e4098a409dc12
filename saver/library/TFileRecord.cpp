#include "saver/library/TFileRecord.h"

#include "common/PathRoutines.h"
#include "saver/settings/TSettings.h"

namespace orvia {

namespace {

qint32 zoomFor(bool stretch, bool shrink) {
    if (stretch && shrink) {
        return kZoomFit;
    }
    if (stretch) {
        return kZoomStretchOnly;
    }
    return shrink ? kZoomShrinkOnly : kZoomActualSize;
}

}  // namespace

void TFileRecord::clear() {
    const qint32 keptItemNo = ItemNo;
    *this = TFileRecord{};
    ItemNo = keptItemNo;
}

qint32 ZoomForKind(TMediaKind kind, const TSettings& settings) {
    switch (kind) {
    case mkImage: return zoomFor(settings.ImageStretch, settings.ImageShrink);
    case mkVideo: return zoomFor(settings.VideoStretch, settings.VideoShrink);
    default: return kZoomActualSize;
    }
}

}  // namespace orvia

namespace orvia {

QString FolderOfFile(const QString& fullName) {
    return fullName.left(FileNameStart(fullName));
}

QString NameOfFile(const QString& fullName) {
    return fullName.mid(FileNameStart(fullName));
}

}  // namespace orvia
