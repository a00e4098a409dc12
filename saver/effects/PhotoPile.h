#pragma once

#include "saver/effects/CompositionGeometry.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

namespace orvia {

class PhotoComposer;
struct TSettings;

// The photo pile: each photo lands, bordered like a print, turned a little and with a
// soft shadow, at a random place on the pile of the photos before it. The pile lives in
// the pile file, which is read back, added to and written again for every photo; once
// MaximumPileOfPix photos lie on it, or when the file is gone, a new pile begins.
class PhotoPile {
public:
    PhotoPile(const TSettings& settings, PhotoComposer& composer, RandomDraw random, QString pileFile);

    // Adds the photo to the pile at a canvas of `canvas` (the view's size, for a new
    // pile) with the box sized by `screen` (the primary screen), and writes the pile
    // file. False when the photo cannot be read or the file cannot be written: the pile
    // file then stays as it was.
    bool CreatePileOfPixFile(const QString& photoFile, QSize canvas, QSize screen);
    const QString& PileOfPixFile() const { return pileFile_; }
    // Photos on the current pile.
    int pileCount() const { return pileCount_; }

private:
    // The pile as the file holds it; empty when there is no file or it cannot be read.
    // The kept pile is handed over, not copied: the photo is drawn on it next.
    QImage takePile();
    QImage freshCanvas(QSize canvas) const;
    void remember(const QImage& pile);

    const TSettings& settings_;
    PhotoComposer& composer_;
    RandomDraw random_;
    QString pileFile_;
    int pileCount_ = 0;
    // The pile last written, kept so that it need not be read back while the file is
    // still the one written. The file lies in the private temporary folder, where only
    // the pile, the wall and the "0" key change it, each at its own moment.
    QImage written_;
    QDateTime writtenModified_;
    qint64 writtenSize_ = -1;
};

// The pile file "~pop.bmp" in the private temporary folder, which the photo pile and the
// memory wall share; empty when there is no private temporary folder.
QString PileOfPixFile();

}  // namespace orvia
