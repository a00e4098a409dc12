#pragma once

#include "saver/library/MediaKind.h"
#include "saver/library/TFileRecord.h"

#include <QRect>
#include <QSize>
#include <optional>

namespace orvia {

// The zoom code of a file when it is shown: -5 fit (stretch and shrink), -4 stretch only,
// -3 shrink only, -1 actual size (the kZoom... codes of TFileRecord.h). Pictures follow the
// image settings, videos the video settings; everything else is shown at actual size.
int SetCurrentZoomToDefault(TMediaKind kind, bool imageStretch, bool imageShrink, bool videoStretch, bool videoShrink);

// One zoom step from `code` (a percentage above 0), in or out; out below 6 gives `code` unchanged.
// Steps are 5 up to 25, 25 up to 300 and 100 beyond.
int NextZoomCode(int code, bool zoomIn);

// How a picture view sizes its picture: the automatic modes, or a fixed percentage that
// overrides them.
struct ViewScaling {
    bool autoStretch = false;  // a picture smaller than the view on both sides grows to fit
    bool autoShrink = false;   // a picture larger than the view on either side shrinks to fit
    std::optional<double> fixedPercent;
};

// Where a picture of size `picture` goes in a view of size `view`: sized by `scaling`,
// proportions kept, centred (a picture larger than the view overhangs it evenly).
QRect PictureRectInView(const QSize& picture, const QSize& view, const ViewScaling& scaling);

// A placed picture moved by `offset` along each axis on which it is larger than the view,
// but never so far that the view shows past its edge; along an axis on which it fits it
// stays where it was placed.
QRect ScrolledPictureRect(const QRect& placed, const QSize& view, QPoint offset);

}  // namespace orvia
