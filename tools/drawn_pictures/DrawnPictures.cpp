/*
 * Draws each picture with its own function on a canvas drawScale times larger than the final size,
 * scales the canvas down smoothly and saves it as JPEG in the folder named on the command line. A
 * failed picture is reported and counted, and the remaining pictures are still written.
 */
#include "DrawnPictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace orvia::tools {

namespace {

QString writePicture(const QString& folder, const DrawnPictureFormat& format, const DrawnPicture& picture) {
    // For example, a size of 640x480 with drawScale 3 gives a 1920x1440 canvas.
    QImage canvas(format.size * format.drawScale, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.draw(painter, QRectF(canvas.rect()));
    }
    const QString fileName = folder + QString::fromLatin1(picture.fileName);
    const QImage scaled = canvas.scaled(format.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // An empty string means the file was written; otherwise the message names the file.
    return scaled.save(fileName, "JPEG", format.jpegQuality) ? QString() : "cannot write " + fileName;
}

}  // namespace

int WriteDrawnPictures(int argc, char** argv, const char* programName, const DrawnPictureFormat& format,
                       const QList<DrawnPicture>& pictures) {
    QTextStream errors(stderr);
    if (argc != 2) {
        errors << "usage: " << programName << " <program folder>\n";
        return 2;
    }
    // cleanPath drops any trailing slash, so exactly one is added: "out/" and "out" both give
    // "out/".
    const QString folder = QDir::cleanPath(QString::fromLocal8Bit(argv[1])) + u'/';
    if (!QDir().mkpath(folder)) {
        errors << "cannot create " << folder << '\n';
        return 1;
    }
    int failures = 0;
    for (const DrawnPicture& picture : pictures) {
        if (const QString error = writePicture(folder, format, picture); !error.isEmpty()) {
            errors << error << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace orvia::tools
