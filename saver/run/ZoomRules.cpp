#include "saver/run/ZoomRules.h"

#include "saver/imaging/FitRoutines.h"
#include "saver/settings/TSettings.h"

#include <algorithm>

namespace orvia {

namespace {

int scrolledStart(int start, int length, int viewLength, int offset) {
    if (length <= viewLength) {
        return start;
    }
    return std::clamp(start + offset, viewLength - length, 0);
}

constexpr int kZoomInAddend = 25;
constexpr int kSmallestZoomOutCode = 6;

QRect centred(const QSize& size, const QSize& view) {
    return QRect(QPoint((view.width() - size.width()) / 2, (view.height() - size.height()) / 2), size);
}

}  // namespace

int SetCurrentZoomToDefault(TMediaKind kind, bool imageStretch, bool imageShrink, bool videoStretch, bool videoShrink) {
    // The rule itself belongs to the file record; this form serves callers that hold the
    // four values rather than the whole settings record.
    TSettings scaling;
    scaling.ImageStretch = imageStretch;
    scaling.ImageShrink = imageShrink;
    scaling.VideoStretch = videoStretch;
    scaling.VideoShrink = videoShrink;
    return ZoomForKind(kind, scaling);
}

int NextZoomCode(int code, bool zoomIn) {
    if (!zoomIn && code < kSmallestZoomOutCode) {
        return code;
    }
    // Stepping from one past the code in the zoom's direction moves a code that sits on a
    // step on to the next step instead of keeping it.
    const int z = zoomIn ? code + 1 : code - 1;
    const int addend = zoomIn ? kZoomInAddend : 0;
    if (z <= 25) {
        return (z / 5) * 5 + addend / 5;
    }
    if (z < 300) {
        return (z / 25) * 25 + addend;
    }
    return (z / 100) * 100 + 4 * addend;
}

QRect PictureRectInView(const QSize& picture, const QSize& view, const ViewScaling& scaling) {
    if (picture.isEmpty()) {
        return {};
    }
    if (scaling.fixedPercent) {
        const double factor = *scaling.fixedPercent / 100.0;
        const QSize zoomed(RoundHalfEven(picture.width() * factor), RoundHalfEven(picture.height() * factor));
        return centred(zoomed, view);
    }
    FitOptions fit;
    fit.allowEnlarge = scaling.autoStretch;
    fit.allowShrink = scaling.autoShrink;
    const QSize fitted = FitRect(picture.width(), picture.height(), view.width(), view.height(), fit).size();
    // An empty view fits nothing; the picture keeps its own size until the view has one.
    return centred(fitted.isEmpty() ? picture : fitted, view);
}

QRect ScrolledPictureRect(const QRect& placed, const QSize& view, QPoint offset) {
    return QRect(QPoint(scrolledStart(placed.left(), placed.width(), view.width(), offset.x()),
                        scrolledStart(placed.top(), placed.height(), view.height(), offset.y())),
                 placed.size());
}

}  // namespace orvia
