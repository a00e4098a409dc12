#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

class TMMDisplay2;

// The music playlist's file in `dataFolder`: "BackgroundMusic.fvt", one path a line.
QString MusicPlaylistFile(const QString& dataFolder);
// The stored playlist; when it is missing, unreadable or empty, "Background.mp3" of
// `programFolder` alone (when that exists).
QStringList LoadBGMusicFile(const QString& dataFolder, const QString& programFolder);
// Writes the playlist; the music goes on without a written list, so a failure is not reported.
void SaveBGMusicFile(const QString& dataFolder, const QStringList& playlist);

// What the background music reads from the run around it. Every member must be set.
struct BackgroundMusicHost {
    std::function<bool()> slideshowActive;
    // "Play Background Music" and its switch; the music turns it off when it has nothing to play.
    std::function<bool()> enabled;
    std::function<void(bool on)> setEnabled;
    std::function<bool()> randomOrder;
    // Whether a person sits at the program, who is told of an empty playlist.
    std::function<bool()> interactive;
    // Whether the slideshow itself plays the playlist (its favorites list is the playlist file).
    std::function<bool()> slideshowPlaysPlaylist;
    // The invisible player of the tracks, made when first asked for.
    std::function<TMMDisplay2&()> player;
    // A uniform random number in [0, bound).
    std::function<int(int bound)> random;
};

// Plays the music playlist track after track while a slideshow runs, in list order or at
// random; a track whose file is gone leaves the playlist when it is met.
class BackgroundMusic {
public:
    explicit BackgroundMusic(BackgroundMusicHost host) : host_(std::move(host)) {}

    QStringList& playlist() { return playlist_; }
    int trackIndex() const { return trackIndex_; }

    // Starts the next track; at the end of a track the caller asks for the next one here.
    void PlayBGMusic();
    // Closes the player when it exists.
    void StopBGMusic(TMMDisplay2* player);

private:
    void announceEmptyPlaylist();

    BackgroundMusicHost host_;
    QStringList playlist_;
    // The track played last; a run starts at the first one in list order.
    int trackIndex_ = -1;
};

}  // namespace orvia
