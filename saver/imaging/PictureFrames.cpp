#include "saver/imaging/PictureFrames.h"

#include "common/PathRoutines.h"
#include "platform/OrviaError.h"
#include "saver/imaging/Backgrounds.h"
#include "saver/imaging/ImagingLog.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace orvia {

namespace {

// Covers `area` of `target` with copies of `strip` of `frame`, from the area's top-left.
void tileStrip(QPainter& target, const QRect& area, const QImage& frame, const QRect& strip) {
    QImage tiled(area.size(), QImage::Format_RGB32);
    TileBitmap(tiled, frame.copy(strip));
    target.drawImage(area.topLeft(), tiled);
}

void drawFrame(QImage& framed, const QImage& frame, int w) {
    const int fw = frame.width();
    const int fh = frame.height();
    const int pw = framed.width();
    const int ph = framed.height();
    QPainter painter(&framed);
    tileStrip(painter, QRect(w, 0, pw - 2 * w, w), frame, QRect(w, 0, fw - 2 * w, w));
    tileStrip(painter, QRect(w, ph - w, pw - 2 * w, w), frame, QRect(w, fh - w, fw - 2 * w, w));
    tileStrip(painter, QRect(0, w, w, ph - 2 * w), frame, QRect(0, w, w, fh - 2 * w));
    tileStrip(painter, QRect(pw - w, w, w, ph - 2 * w), frame, QRect(fw - w, w, w, fh - 2 * w));
    painter.drawImage(QPoint(0, 0), frame, QRect(0, 0, w, w));
    painter.drawImage(QPoint(pw - w, 0), frame, QRect(fw - w, 0, w, w));
    painter.drawImage(QPoint(0, ph - w), frame, QRect(0, fh - w, w, w));
    painter.drawImage(QPoint(pw - w, ph - w), frame, QRect(fw - w, fh - w, w, w));
}

QImage loadFrame(const QString& frameFile) {
    QImageReader reader(frameFile);
    QImage frame = reader.read();
    if (frame.isNull()) {
        throw OrviaError(QStringLiteral("Frame Load Error"));
    }
    return frame.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::optional<int> FrameWidthFromName(const QString& frameFile) {
    const QString name = NameWithoutExtension(QFileInfo(frameFile).fileName());
    const qsizetype dash = name.indexOf(QStringLiteral("- "));
    bool isNumber = false;
    const int width = (dash < 0 ? name : name.mid(dash + 2)).trimmed().toInt(&isNumber);
    if (!isNumber || width < 1) {
        return std::nullopt;
    }
    return width;
}

bool AddPictureFrame(QImage& photo, const QString& frameFile, int frameWidth) {
    try {
        const QImage frame = loadFrame(frameFile);
        if (frameWidth < 1) {
            frameWidth = FrameWidthFromName(frameFile).value_or(0);
        }
        if (frameWidth < 1 || frame.width() <= 2 * frameWidth || frame.height() <= 2 * frameWidth) {
            throw OrviaError(QStringLiteral("Invalid frame width %1 for %2").arg(frameWidth).arg(frameFile));
        }
        QImage framed(photo.width() + 2 * frameWidth, photo.height() + 2 * frameWidth, QImage::Format_RGB32);
        QPainter(&framed).drawImage(frameWidth, frameWidth, photo.convertToFormat(QImage::Format_RGB32));
        drawFrame(framed, frame, frameWidth);
        photo = framed;
        return true;
    } catch (const OrviaError& error) {
        qCWarning(lcFrames) << error.message();
        return false;
    }
}

}  // namespace orvia
