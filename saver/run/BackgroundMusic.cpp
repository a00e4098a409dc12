#include "saver/run/BackgroundMusic.h"

#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "platform/WholeFile.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/RunLog.h"

#include <QFile>

namespace orvia {

namespace {

const QString kPlaylistFileName = QStringLiteral("BackgroundMusic.fvt");
const QString kFallbackTrack = QStringLiteral("Background.mp3");

}  // namespace

QString MusicPlaylistFile(const QString& dataFolder) {
    return IncludeSlash(dataFolder) + kPlaylistFileName;
}

QStringList LoadBGMusicFile(const QString& dataFolder, const QString& programFolder) {
    QStringList playlist;
    QFile stored(MusicPlaylistFile(dataFolder));
    if (stored.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString& line : QString::fromUtf8(stored.readAll()).split(u'\n')) {
            if (!line.trimmed().isEmpty()) {
                playlist.append(line.trimmed());
            }
        }
    }
    if (playlist.isEmpty() && QFile::exists(IncludeSlash(programFolder) + kFallbackTrack)) {
        playlist.append(IncludeSlash(programFolder) + kFallbackTrack);
    }
    return playlist;
}

void SaveBGMusicFile(const QString& dataFolder, const QStringList& playlist) {
    QByteArray lines;
    for (const QString& path : playlist) {
        lines += path.toUtf8() + '\n';
    }
    QString error;
    if (!WriteWholeFile(MusicPlaylistFile(dataFolder), lines, error)) {
        qCInfo(lcRun) << "the music playlist was not written:" << error;
    }
}

void BackgroundMusic::PlayBGMusic() {
    if (!host_.slideshowActive() || !host_.enabled()) {
        return;
    }
    if (playlist_.isEmpty()) {
        announceEmptyPlaylist();
        return;
    }
    TMMDisplay2& player = host_.player();
    if (host_.slideshowPlaysPlaylist()) {
        return;
    }
    while (!playlist_.isEmpty()) {
        trackIndex_ = host_.randomOrder() ? host_.random(int(playlist_.size())) : trackIndex_ + 1;
        if (trackIndex_ >= playlist_.size()) {
            trackIndex_ = 0;
        }
        const QString track = playlist_.at(trackIndex_);
        if (QFile::exists(track)) {
            if (!player.Play(track)) {
                qCInfo(lcRun) << "the music track could not be played:" << track;
            }
            return;
        }
        qCInfo(lcRun) << "the music track is gone and leaves the playlist:" << track;
        playlist_.removeAt(trackIndex_);
        --trackIndex_;
    }
}

void BackgroundMusic::announceEmptyPlaylist() {
    if (host_.interactive()) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("You do not have any sound file in your playback list.") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("To add files to your playlist click 'Add Files...' under the Music tab"));
    }
    host_.setEnabled(false);
}

void BackgroundMusic::StopBGMusic(TMMDisplay2* player) {
    if (player) {
        player->CloseMedia();
    }
}

}  // namespace orvia
