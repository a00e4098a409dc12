#include "saver/startup/PreviewPainter.h"

#include "saver/startup/StartupLog.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>

namespace orvia {

namespace {

const QString kFirstPicture = QStringLiteral("Orvia.res");
const QString kSecondPicture = QStringLiteral("Orvia2.res");
const QPoint kTextPosition(15, 30);
constexpr int kTextPointSize = 28;

QFont pictureFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kTextPointSize);
    return font;
}

}  // namespace

PreviewPainter::PreviewPainter(QSize windowSize, QString programFolder, RandomBelow randomBelow)
    : drawingRect_(QPoint(0, 0), windowSize),
      pictureSize_(windowSize.width() + 1, windowSize.height() + 1),
      programFolder_(std::move(programFolder)),
      randomBelow_(std::move(randomBelow)) {}

void PreviewPainter::nextFrame() {
    if (frameCounter_ > kCycleFrames) {
        startCycle();
    }
    ++frameCounter_;
    copyRandomPixels(static_cast<int>(rate_));
    rate_ *= kRateGrowth;
}

QImage PreviewPainter::GeneratedPicture(QSize size, QColor background, QColor text) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setFont(pictureFont());
    painter.setPen(text);
    // Placed by the top left of the text, not by its baseline.
    painter.drawText(QRect(kTextPosition, size), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Orvia"));
    return picture;
}

void PreviewPainter::startCycle() {
    frameCounter_ = 0;
    rate_ = 1.0;
    const bool firstIsShown = currentFileName_ == kFirstPicture;
    currentFileName_ = firstIsShown ? kSecondPicture : kFirstPicture;
    shown_ = loadPicture(currentFileName_);
    incoming_ = loadPicture(firstIsShown ? kFirstPicture : kSecondPicture);
}

// A picture from a file is scaled to the common size, because every copied pixel
// must exist at the same position in both pictures.
QImage PreviewPainter::loadPicture(const QString& fileName) const {
    QImageReader reader(programFolder_ + fileName);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (!picture.isNull()) {
        return picture.scaled(pictureSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
    if (reader.error() != QImageReader::FileNotFoundError) {
        qCWarning(lcStartup) << "cannot read preview picture" << reader.fileName() << reader.errorString();
    }
    return fileName == kFirstPicture ? GeneratedPicture(pictureSize_, QColor(0, 0, 255), Qt::white)
                                     : GeneratedPicture(pictureSize_, QColor(0, 128, 0), Qt::yellow);
}

void PreviewPainter::copyRandomPixels(int count) {
    for (int copied = 0; copied < count; ++copied) {
        const int x = randomBelow_(shown_.width());
        const int y = randomBelow_(shown_.height());
        shown_.setPixel(x, y, incoming_.pixel(x, y));
    }
}

}  // namespace orvia
