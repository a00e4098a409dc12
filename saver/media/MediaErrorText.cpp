#include "saver/media/MediaErrorText.h"

#include "common/PathRoutines.h"
#include "platform/FileNameBytes.h"

#include <QMimeDatabase>

namespace orvia {

namespace {

bool namesSoundOrVideo(const QString& fileName) {
    const QString mimeName = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
    return mimeName.startsWith(QLatin1String("audio/")) || mimeName.startsWith(QLatin1String("video/"));
}

bool contentUnreadable(QMediaPlayer::Error error, const QString& fileName) {
    return error == QMediaPlayer::FormatError ||
           (error == QMediaPlayer::ResourceError && StatPath(fileName).has_value());
}

}  // namespace

QString MediaErrorText::message(QMediaPlayer::Error error, const QString& errorString, const QString& fileName) {
    if (!contentUnreadable(error, fileName))
        return errorString;
    if (namesSoundOrVideo(fileName))
        return QStringLiteral("This does not appear to be a valid %1 file")
            .arg(ExtensionWithoutDot(fileName).toUpper());
    return QStringLiteral("Windows is unable to locate a driver for this file type");
}

QString MediaErrorText::loadErrorText(const QString& fileName, const QString& message) {
    return QStringLiteral("Error Loading ") + fileName + QStringLiteral(":\n\n") + message;
}

}  // namespace orvia
