#pragma once

#include "saver/effects/MultishowGrid.h"

#include <QPointer>

namespace orvia {

class ImageView;
class TIEFunctions;
class TfrmExFormats;
struct TFileRecord;
struct TSettings;

// The multishow grid of a slideshow: built on the extra-formats window over the view the
// slideshow plays in, one photo per step into the next cell, hidden when the slideshow stops.
class MultishowDisplay {
public:
    MultishowDisplay(const TSettings& settings, TIEFunctions& images);

    // The next step starts with an empty grid sized afresh.
    void markForRebuild() { grid_.markForRebuild(); }
    // One slideshow step (`MultiShowStep`): a picture goes into the next cell, decoded at
    // twice the cell's size; any other file leaves the grid as it is and counts as shown.
    // `form` lies over `view`. The record's LoadScale tells the reduction the picture was
    // decoded at. False when the picture could not be read: its cell keeps what it had.
    bool MultiShowStep(TFileRecord& record, TfrmExFormats& form, ImageView& view);
    // Empties and hides the grid (`hidemultiss`).
    void hidemultiss(TfrmExFormats& form);
    const MultishowGrid& grid() const { return grid_; }

private:
    // `MultiSSUpate`: the grid over `view`, emptied, in the run's looks.
    void rebuild(TfrmExFormats& form, ImageView& view);
    void applyLooks(TfrmExFormats& form);

    const TSettings& settings_;
    TIEFunctions& images_;
    MultishowGrid grid_;
    // The view the grid was built over; a move to the other view rebuilds it.
    QPointer<ImageView> builtOver_;
};

}  // namespace orvia
