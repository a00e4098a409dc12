/*
 * Drives the multishow grid from the slideshow. Each step makes sure the grid is built over the
 * current view, picks the record's cell, decodes the picture at the grid's decode size and puts it
 * in that cell. rebuild lays the grid out afresh from the settings and empties it. hidemultiss
 * empties and hides the grid and clears builtOver_, so the next step rebuilds.
 */
#include "saver/run/MultishowDisplay.h"

#include "saver/imaging/TIEFunctions.h"
#include "saver/library/TFileRecord.h"
#include "saver/run/ImageView.h"
#include "saver/run/MultishowView.h"
#include "saver/run/RunLog.h"
#include "saver/run/TfrmExFormats.h"
#include "saver/settings/TSettings.h"

#include <algorithm>

namespace orvia {

MultishowDisplay::MultishowDisplay(const TSettings& settings, TIEFunctions& images)
    : settings_(settings), images_(images) {}

bool MultishowDisplay::MultiShowStep(TFileRecord& record, TfrmExFormats& form, ImageView& view) {
    // builtOver_ is a QPointer, so a view that was destroyed reads as null, differs from `view`
    // and also forces a rebuild.
    if (grid_.rebuildNeeded() || builtOver_ != &view) {
        rebuild(form, view);
    }
    MultishowView& cells = form.showMultiView();
    const std::optional<int> cell = grid_.cellFor(record.Kind);
    if (!cell) {
        return true;
    }
    // An index past the existing cells adds one blank cell before it is filled.
    if (*cell >= cells.cellCount()) {
        cells.appendCell();
    }
    cells.selectCell(*cell);
    try {
        const QSize wanted = grid_.geometry().decodeSize();
        TImageIO io;
        images_.LoadImageForDisplay(io, record.FullName, record.Extension, settings_.AutoAdjustOrientation, true,
                                    wanted.width(), wanted.height());
        // A reported scale of 0 or less is stored as 1, no reduction.
        record.LoadScale = qint16(std::max(1, io.params.jpegScaleUsed));
        cells.setCellImage(*cell, io.image);
    } catch (const std::exception& error) {
        qCInfo(lcPresenter) << "cannot show in the grid" << record.FullName << error.what();
        return false;
    }
    // Reached only after the picture is in its cell, so a failed read never advances the grid.
    grid_.photoPlaced();
    return true;
}

void MultishowDisplay::rebuild(TfrmExFormats& form, ImageView& view) {
    builtOver_ = &view;
    MultishowView& cells = form.showMultiView();
    applyLooks(form);
    grid_.rebuild(cells.size(), settings_.SSMultiHorz, settings_.SSMultiVert);
    cells.clear(grid_.geometry());
    // The captions of the view are drawn over the whole grid.
    cells.onDrawCanvas = view.onDrawCanvas;
}

void MultishowDisplay::applyLooks(TfrmExFormats& form) {
    MultishowView& cells = *form.multiView();
    cells.setSelectionFrameVisible(settings_.ShowPositionInMultiShow);
    cells.setSoftShadow(settings_.MultiShowShadow);
    if (settings_.MultiShowBGFile.isEmpty()) {
        cells.setWallpaper(QImage());
        return;
    }
    // A texture that cannot be read leaves the one the grid had.
    QImage texture;
    if (images_.LoadBitmap(texture, settings_.MultiShowBGFile, false, false, -1, -1)) {
        cells.setWallpaper(texture);
    } else {
        qCInfo(lcPresenter) << "cannot read the grid's texture" << settings_.MultiShowBGFile;
    }
}

void MultishowDisplay::hidemultiss(TfrmExFormats& form) {
    // Cleared so the next MultiShowStep rebuilds even over the same view.
    builtOver_ = nullptr;
    MultishowView& cells = *form.multiView();
    cells.onDrawCanvas = nullptr;
    cells.clear();
    cells.hide();
}

}  // namespace orvia
