#pragma once

#include "saver/effects/CompositionGeometry.h"
#include "saver/effects/DisplayMode.h"
#include "saver/effects/MemoryWall.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/effects/PhotoPile.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace orvia {

class TIEFunctions;
struct TSettings;

// One photo of a run whose mode composes its pictures.
struct CompositionRequest {
    QString photoFile;
    QSize canvas;            // the view's client size
    QSize screen;            // the primary screen's size
    int wallStepsShown = 0;  // walls shown in this run so far
};

// What became of the photo.
struct ComposedPhoto {
    bool made = false;      // the pile file holds the new picture
    bool wallStep = false;  // it is a new wall, which counts as one of the run's walls
    int pushEffect = 0;     // the push transition that brings it in; 0 shows it as it is
};

// The photo pile and the memory wall of the process, which compose each photo into the
// shared pile file for the view to show.
class PhotoCompositions {
public:
    // `framesFolder` ends with a separator.
    PhotoCompositions(const TSettings& settings, TIEFunctions& images, RandomDraw random, QString framesFolder);

    // The memory wall's frame list (see LoadFrameList).
    void setFrames(QStringList frames);

    // Composes the photo for `mode` into PileOfPixFile(); nothing is made for a mode
    // that shows photos as they are. The first wall of a run starts the texture afresh
    // and comes without a push.
    ComposedPhoto compose(DisplayMode mode, const CompositionRequest& request);

    PhotoPile& pile() { return pile_; }
    MemoryWall& wall() { return wall_; }

private:
    ComposedPhoto composeWall(const CompositionRequest& request);

    RandomDraw random_;
    PhotoComposer composer_;
    PhotoPile pile_;
    MemoryWall wall_;
};

}  // namespace orvia
