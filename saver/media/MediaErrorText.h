#pragma once

#include <QMediaPlayer>
#include <QString>

namespace orvia {

// The message shown when a video or sound file cannot be opened.
class MediaErrorText {
public:
    // A file whose content the player cannot read is "not a valid" file of its kind when
    // its extension names a sound or video type, and a type without a driver otherwise;
    // any other failure (a missing file, say) is told in the player's own words.
    static QString message(QMediaPlayer::Error error, const QString& errorString, const QString& fileName);

    // The caption and load-error text: "Error Loading <file>:", a blank line, the message.
    static QString loadErrorText(const QString& fileName, const QString& message);
};

}  // namespace orvia
