// Draws the demo pictures of the program folder's Samples/, which a first run plays when
// the user has no pictures yet. The build runs it with the folder to write into and
// stops when it exits non-zero, so a picture that fails to write never goes unnoticed.
#include "common/FileRoutines.h"
#include "tools/sample_photos/AnimatedGifWriter.h"
#include "tools/sample_photos/BouncingBall.h"
#include "tools/sample_photos/SampleCatalog.h"
#include "tools/sample_photos/SampleMetadataWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTransform>
#include <QtConcurrent/QtConcurrentMap>

namespace orvia {

namespace {

Q_LOGGING_CATEGORY(lcSamples, "orvia.samples")

constexpr int kJpegQuality = 88;
constexpr char kAnimationName[] = "Bouncing Ball.gif";
constexpr char kAnimationCaption[] = "A ball bouncing on the floor, to show an animated picture.";
constexpr QSize kAnimationSize{480, 320};
constexpr int kAnimationFrames = 12;
constexpr int kAnimationDelayCentiseconds = 10;
constexpr char kAboutName[] = "About the samples.txt";

// Cameras store an upright shot on its side and tell viewers to turn it back.
QImage renderAsStored(const SamplePhoto& photo) {
    const QSize stored = storedPhotoSize();
    if (!photo.portrait)
        return photo.render(stored);
    return photo.render(stored.transposed()).transformed(QTransform().rotate(-90));
}

// Each writer answers an empty string on success, else what went wrong.
QString writePhoto(const QString& folder, const SamplePhoto& photo, const QImage& picture) {
    const QString fileName = folder + photo.fileName;
    if (!picture.save(fileName, "JPEG", kJpegQuality)) {
        return "cannot write " + fileName;
    }
    const QString metadataError = writeSampleMetadata(fileName, photo);
    return metadataError.isEmpty() ? QString() : fileName + ": " + metadataError;
}

QString writeAnimation(const QString& folder) {
    const QString fileName = folder + kAnimationName;
    const QString error =
        writeAnimatedGif(bouncingBallFrames(kAnimationSize, kAnimationFrames), kAnimationDelayCentiseconds, fileName);
    return error.isEmpty() ? QString() : fileName + ": " + error;
}

QString aboutText(const QList<SamplePhoto>& photos) {
    QString text =
        "Orvia sample pictures\n"
        "\n"
        "Orvia shows these pictures when it finds no pictures of your own. Choose your\n"
        "own picture folders in Orvia's settings and they take their place.\n"
        "\n"
        "The landscapes were not photographed: a program drew them from colour gradients\n"
        "and smoothed random noise. The camera details stored in them are invented, so\n"
        "that the picture information has something to show. \"Misty Pines.jpg\" is\n"
        "stored on its side with an EXIF orientation tag, as cameras store upright shots;\n"
        "Orvia turns it upright when it shows it.\n"
        "\n";
    for (const SamplePhoto& photo : photos) {
        text += photo.fileName + "\n    " + photo.caption + "\n";
    }
    text += QString(kAnimationName) + "\n    " + kAnimationCaption + "\n";
    return text;
}

QString writeAbout(const QString& folder, const QList<SamplePhoto>& photos) {
    const QString fileName = folder + kAboutName;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aboutText(photos).toUtf8()) < 0 || !file.commit()) {
        return "cannot write " + fileName + ": " + file.errorString();
    }
    return {};
}

int generateSamples(const QString& requestedFolder) {
    const QString folder = QDir(requestedFolder).absolutePath() + "/";
    if (!EnsureFolder(folder, false)) {
        qCCritical(lcSamples) << "cannot create the folder" << folder;
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    const QList<SamplePhoto> photos = samplePhotos();
    // Drawing takes nearly all the time and the pictures do not depend on each other.
    const QList<QImage> pictures = QtConcurrent::blockingMapped(photos, renderAsStored);
    QStringList errors;
    for (qsizetype index = 0; index < photos.size(); ++index) {
        errors << writePhoto(folder, photos[index], pictures[index]);
    }
    errors << writeAnimation(folder) << writeAbout(folder, photos);
    errors.removeAll(QString());
    for (const QString& error : errors) {
        qCCritical(lcSamples).noquote() << error;
    }
    qCInfo(lcSamples).noquote() << QString("drew the samples in %1 ms").arg(clock.elapsed());
    return errors.isEmpty() ? 0 : 1;
}

}  // namespace

}  // namespace orvia

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        qCritical().noquote() << "usage:" << arguments.value(0) << "<folder to write the samples into>";
        return 2;
    }
    return orvia::generateSamples(arguments[1]);
}
