#include "tools/sample_photos/AnimatedGifWriter.h"

#include "tools/sample_photos/MedianCutPalette.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orvia {

namespace {

constexpr int kConvertTimeoutMs = 60000;
constexpr int kGifColours = 256;

// Saves the frames as PNG files in `folder`; answers their names in order, or nothing
// when one cannot be written. The frames are reduced to one shared palette here:
// convert takes over palette pictures as they are, whereas reducing the colours of every
// frame itself takes it seconds.
QStringList saveFrames(const QList<QImage>& frames, const QString& folder) {
    const QList<QRgb> palette = medianCutPalette(frames, kGifColours);
    QStringList names;
    for (qsizetype index = 0; index < frames.size(); ++index) {
        const QString name = QString("%1/frame%2.png").arg(folder).arg(index, 3, 10, QChar('0'));
        if (!frames[index].convertToFormat(QImage::Format_Indexed8, palette).save(name, "PNG"))
            return {};
        names.append(name);
    }
    return names;
}

}  // namespace

QString writeAnimatedGif(const QList<QImage>& frames, int delayCentiseconds, const QString& fileName) {
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) {
        return "ImageMagick's convert was not found; scripts/setup.sh installs it";
    }
    QTemporaryDir workFolder;
    if (!workFolder.isValid()) {
        return "cannot create a temporary folder for the animation frames: " + workFolder.errorString();
    }
    const QStringList framePaths = saveFrames(frames, workFolder.path());
    if (framePaths.isEmpty()) {
        return "cannot write the animation frames to " + workFolder.path();
    }
    QProcess process;
    process.start(convert, QStringList{"-delay", QString::number(delayCentiseconds), "-loop", "0"} + framePaths +
                               QStringList{fileName});
    if (!process.waitForFinished(kConvertTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return "convert did not finish: " + process.errorString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return QString("convert failed with exit code %1: %2")
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    }
    return {};
}

}  // namespace orvia
