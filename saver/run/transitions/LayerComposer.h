#pragma once

#include "saver/run/transitions/PixelRows.h"
#include "saver/run/transitions/TransitionFrame.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace orvia {

// One picture placed into a frame: the part `source` of `picture` is stretched or
// squeezed (nearest neighbour) onto `target`, which may reach beyond the frame.
struct PictureLayer {
    const QImage* picture = nullptr;
    QRect source;
    QRect target;
};

// Draws `layers` into `out`, first to last, each covering what lies below it; what no
// layer covers is black. Rows a layer covers completely are not drawn below it.
void ComposeLayers(const std::vector<PictureLayer>& layers, QImage& out);

// The whole of `picture` in its place.
PictureLayer Whole(const QImage& picture);

// The whole of `picture` moved by (dx, dy) pixels, rounded.
PictureLayer Shifted(const QImage& picture, double dx, double dy);

// The whole of `picture` scaled to width x height and placed in a frame of its size by
// the anchors: 0 the left (top) side, 1 the centre, 2 the right (bottom) side.
PictureLayer Fitted(const QImage& picture, double width, double height, int anchorX, int anchorY);

// A renderer from the layers `Build` lays out for a frame between the two ends.
template <std::vector<PictureLayer> (*Build)(const TransitionFrame&)>
void RenderLayers(const TransitionFrame& frame) {
    if (!DrawEndpoint(frame)) {
        ComposeLayers(Build(frame), frame.out);
    }
}

}  // namespace orvia
