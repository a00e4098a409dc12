#include "saver/effects/PhotoPile.h"

#include "common/SpecialFolders.h"
#include "saver/effects/EffectsLog.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/imaging/Backgrounds.h"
#include "saver/settings/TSettings.h"

#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace orvia {

namespace {

constexpr int kPileShadowRadius = 3;
constexpr int kPileShadowOffset = 2;

}  // namespace

PhotoPile::PhotoPile(const TSettings& settings, PhotoComposer& composer, RandomDraw random, QString pileFile)
    : settings_(settings), composer_(composer), random_(std::move(random)), pileFile_(std::move(pileFile)) {}

bool PhotoPile::CreatePileOfPixFile(const QString& photoFile, QSize canvas, QSize screen) {
    QImage pile;
    if (pileCount_ < settings_.MaximumPileOfPix) {
        pile = takePile();
    }
    int count = pileCount_;
    if (pile.isNull()) {
        pile = freshCanvas(canvas);
        count = 0;
    }
    const PileDraw draw = DrawPilePhoto(screen, settings_.PileOfPixImageSize, settings_.PileOfPixMaxRotate,
                                        settings_.PileOfPixMaxBAndW, random_);
    PhotoDressing dressing;
    dressing.box = QSize(draw.boxSide, draw.boxSide);
    dressing.border = PhotoBorder::WhitePrint;
    dressing.grey = draw.grey;
    dressing.autoOrient = settings_.AutoAdjustOrientation;
    dressing.rotation = draw.rotation;
    dressing.shadowRadius = kPileShadowRadius;
    dressing.shadowOffset = kPileShadowOffset;
    if (!composer_.ComposePhoto(pile, photoFile, PhotoPlacement{false, screen.width()}, dressing, pileFile_)) {
        qCInfo(lcPhotoPile) << "not added to the pile:" << photoFile;
        return false;
    }
    pileCount_ = count + 1;
    remember(pile);
    return true;
}

QImage PhotoPile::takePile() {
    const QFileInfo file(pileFile_);
    QImage kept = std::exchange(written_, QImage());
    if (!file.exists()) {
        return {};
    }
    if (!kept.isNull() && file.size() == writtenSize_ && file.lastModified() == writtenModified_) {
        return kept;
    }
    return QImageReader(pileFile_).read();
}

void PhotoPile::remember(const QImage& pile) {
    const QFileInfo file(pileFile_);
    written_ = pile;
    writtenModified_ = file.lastModified();
    writtenSize_ = file.size();
}

QImage PhotoPile::freshCanvas(QSize canvas) const {
    QImage pile(canvas, QImage::Format_RGB32);
    pile.fill(Qt::black);
    FillBackground(pile, settings_.PileOfPixBGFile.isEmpty(), settings_.PileOfPixBGFile, settings_.BackgroundColour2,
                   settings_.BackgroundColour);
    return pile;
}

QString PileOfPixFile() {
    const QString temp = TempFolder();
    return temp.isEmpty() ? QString() : temp + QStringLiteral("~pop.bmp");
}

}  // namespace orvia
