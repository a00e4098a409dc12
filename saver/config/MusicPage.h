#pragma once

#include "saver/run/BackgroundMusic.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace orvia {

class SettingBindings;
class TKHeaderPanel2;
struct TSettings;

// The "Music" tab page: background music during a run, its playlist, and the muting
// of system sounds.
class MusicPage : public QWidget {
    Q_OBJECT
public:
    explicit MusicPage(QWidget* parent = nullptr);

    // Besides the options, the playlist: read from "BackgroundMusic.fvt" in the data folder
    // when shown and written back when applied. Without a stored list, "Background.mp3" of
    // `programFolder` (when there) is the only entry.
    void bindTo(SettingBindings& bindings, TSettings& settings, const QString& programFolder);

    QCheckBox& chkBGMusic() { return *chkBGMusic_; }
    QListWidget& lbxBGMusic() { return *lbxBGMusic_; }

    // "Add Sound File..": appends the chosen files, each moved to the end when already
    // listed, and turns music on.
    void addSoundFiles();

private:
    void loadPlaylist(const QString& dataFolder, const QString& programFolder);
    void savePlaylist(const QString& dataFolder) const;
    // Moves the current entry one place, wrapping round at either end.
    void moveCurrent(int step);
    void removeSelected();
    void clearAll();
    // The playlist controls serve only while music is on; muting is offered only while it is off.
    void enableControls();

    TKHeaderPanel2* pnlHeader_ = nullptr;
    QCheckBox* chkBGMusic_ = nullptr;
    QCheckBox* chkMuteSystemDuringSS_ = nullptr;
    QListWidget* lbxBGMusic_ = nullptr;
    QCheckBox* chkBGMusicRandom_ = nullptr;
    QList<QWidget*> playlistControls_;
    QList<QPushButton*> selectionButtons_;
    const TSettings* settings_ = nullptr;
};

}  // namespace orvia
