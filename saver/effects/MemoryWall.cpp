/*
 * Builds one wall picture per photo. It picks a frame at random, sizes the box from the frame's
 * border width, paints the wall into a reused buffer and hands the photo to PhotoComposer, which
 * lays it and writes the file. The texture's tiling is worked out for each wall but stored only
 * once the composer succeeds.
 */
#include "saver/effects/MemoryWall.h"

#include "saver/effects/EffectsLog.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/imaging/Backgrounds.h"
#include "saver/imaging/PictureFrames.h"
#include "saver/settings/TSettings.h"

#include <QImageReader>

namespace orvia {

namespace {

// How soft the shadow of every hung photo is, and how far it falls right and down, in pixels.
constexpr int kWallShadowRadius = 4;
constexpr int kWallShadowOffset = 3;

}  // namespace

MemoryWall::MemoryWall(const TSettings& settings, PhotoComposer& composer, RandomDraw random, QString framesFolder,
                       QStringList frames)
    : settings_(settings),
      composer_(composer),
      random_(std::move(random)),
      framesFolder_(std::move(framesFolder)),
      frames_(std::move(frames)) {}

std::optional<WallDirection> MemoryWall::NextWall(const QString& photoFile, const QString& outputFile, QSize canvas,
                                                  int screenWidth) {
    // The direction is drawn before the wall is tried, so a failed wall still uses up a draw.
    const WallDirection direction = DrawWallDirection(random_);
    if (!CreateMemoryWallFile(photoFile, outputFile, canvas.height(), canvas.width(), direction.direction,
                              screenWidth)) {
        return std::nullopt;
    }
    return direction;
}

bool MemoryWall::CreateMemoryWallFile(const QString& photoFile, const QString& outputFile, int canvasHeight,
                                      int canvasWidth, int direction, int screenWidth) {
    if (frames_.isEmpty()) {
        qCInfo(lcMemoryWall) << "no picture frames to hang" << photoFile << "in";
        return false;
    }
    // The name is appended directly, so framesFolder_ must end with a separator; random_ draws the
    // index of one frame.
    const QString frameFile = framesFolder_ + frames_.at(random_(int(frames_.size())));
    const std::optional<int> border = FrameWidthFromName(frameFile);
    if (!border) {
        qCInfo(lcMemoryWall) << "the frame" << frameFile << "has no border width in its name";
        return false;
    }
    const QSize canvasSize(canvasWidth, canvasHeight);
    const WallBox box = MemoryWallBox(canvasSize, settings_.MemoryWallImageSize, *border);
    // The buffer is reallocated only when the canvas size changes; the texture or the black fill
    // then paints over every pixel.
    if (wall_.size() != canvasSize) {
        wall_ = QImage(canvasSize, QImage::Format_RGB32);
    }
    // The texture covers the whole wall; the colours are painted over black, which is
    // all that stays where they cannot be painted or the texture cannot be read.
    WallTiling tiling = tiling_;
    // An empty setting skips the texture read, and the colours are painted over black. A named
    // file that cannot be read leaves the wall plain black, without the colours.
    const QImage& paper = settings_.MemoryWallBGFile.isEmpty() ? QImage() : texture();
    if (!paper.isNull()) {
        // The continued tiling lives in a local copy until the wall is made, so a failure leaves
        // tiling_ as it was.
        tiling = ContinueWallTiling(tiling_, canvasSize, paper.size(), direction);
        TileWallTexture(wall_, paper, tiling);
    } else {
        wall_.fill(Qt::black);
        if (settings_.MemoryWallBGFile.isEmpty()) {
            FillBackground(wall_, true, QString(), settings_.BackgroundColour2, settings_.BackgroundColour);
        }
    }
    PhotoDressing dressing;
    dressing.box = box.photoBox;
    dressing.border = box.framed ? PhotoBorder::Frame : PhotoBorder::None;
    dressing.frameFile = frameFile;
    dressing.grey = DrawsGrey(settings_.MemoryWallMaxBAndW, random_);
    dressing.autoOrient = settings_.AutoAdjustOrientation;
    dressing.shadowRadius = kWallShadowRadius;
    dressing.shadowOffset = kWallShadowOffset;
    if (!composer_.ComposePhoto(wall_, photoFile, PhotoPlacement{true, screenWidth}, dressing, outputFile)) {
        qCInfo(lcMemoryWall) << "no wall made for" << photoFile;
        return false;
    }
    tiling_ = tiling;
    return true;
}

// The texture is read once for as long as the setting names the same file.
const QImage& MemoryWall::texture() {
    // A null texture is read again on every wall, so a file that failed to read is retried each
    // time.
    if (textureFile_ != settings_.MemoryWallBGFile || texture_.isNull()) {
        textureFile_ = settings_.MemoryWallBGFile;
        QImageReader reader(textureFile_);
        texture_ = reader.read().convertToFormat(QImage::Format_RGB32);
        if (texture_.isNull()) {
            qCInfo(lcMemoryWall) << "cannot read the wall texture" << textureFile_ << reader.errorString();
        }
    }
    return texture_;
}

}  // namespace orvia
