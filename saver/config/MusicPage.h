#pragma once

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace orvia {

class SettingBindings;
struct TSettings;

// The "Music" tab page: background music during a run, its playlist, and the muting
// of system sounds.
class MusicPage : public QWidget {
    Q_OBJECT
public:
    explicit MusicPage(QWidget* parent = nullptr);

    void bindTo(SettingBindings& bindings, TSettings& settings);

    QCheckBox& chkBGMusic() { return *chkBGMusic_; }
    QListWidget& lbxBGMusic() { return *lbxBGMusic_; }

private:
    // The playlist controls serve only while music is on; muting is offered only while it is off.
    void enableControls();

    QCheckBox* chkBGMusic_ = nullptr;
    QCheckBox* chkMuteSystemDuringSS_ = nullptr;
    QListWidget* lbxBGMusic_ = nullptr;
    QCheckBox* chkBGMusicRandom_ = nullptr;
    QList<QWidget*> playlistControls_;
    QList<QPushButton*> selectionButtons_;
};

}  // namespace orvia
