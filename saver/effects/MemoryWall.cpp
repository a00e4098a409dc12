#include "saver/effects/MemoryWall.h"

#include "saver/effects/EffectsLog.h"
#include "saver/effects/PhotoComposer.h"
#include "saver/imaging/Backgrounds.h"
#include "saver/imaging/PictureFrames.h"
#include "saver/settings/TSettings.h"

#include <QImageReader>

namespace orvia {

namespace {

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
    const QString frameFile = framesFolder_ + frames_.at(random_(int(frames_.size())));
    const std::optional<int> border = FrameWidthFromName(frameFile);
    if (!border) {
        qCInfo(lcMemoryWall) << "the frame" << frameFile << "has no border width in its name";
        return false;
    }
    const QSize canvasSize(canvasWidth, canvasHeight);
    const WallBox box = MemoryWallBox(canvasSize, settings_.MemoryWallImageSize, *border);
    QImage wall(canvasSize, QImage::Format_RGB32);
    wall.fill(Qt::black);
    WallTiling tiling = tiling_;
    if (settings_.MemoryWallBGFile.isEmpty()) {
        FillBackground(wall, true, QString(), settings_.BackgroundColour2, settings_.BackgroundColour);
    } else if (const QImage& paper = texture(); !paper.isNull()) {
        tiling = ContinueWallTiling(tiling_, canvasSize, paper.size(), direction);
        TileWallTexture(wall, paper, tiling);
    }
    PhotoDressing dressing;
    dressing.box = box.photoBox;
    dressing.border = box.framed ? PhotoBorder::Frame : PhotoBorder::None;
    dressing.frameFile = frameFile;
    dressing.grey = DrawsGrey(settings_.MemoryWallMaxBAndW, random_);
    dressing.autoOrient = settings_.AutoAdjustOrientation;
    dressing.shadowRadius = kWallShadowRadius;
    dressing.shadowOffset = kWallShadowOffset;
    if (!composer_.ComposePhoto(wall, photoFile, PhotoPlacement{true, screenWidth}, dressing, outputFile)) {
        qCInfo(lcMemoryWall) << "no wall made for" << photoFile;
        return false;
    }
    tiling_ = tiling;
    return true;
}

// The texture is read once for as long as the setting names the same file.
const QImage& MemoryWall::texture() {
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
