#include "saver/config/MusicPage.h"

#include "saver/config/PageHeader.h"
#include "saver/config/SettingBindings.h"
#include "saver/settings/TSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

MusicPage::MusicPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeaderBand(QStringLiteral("  Screen Saver Background Music")));
    chkBGMusic_ = new QCheckBox(QStringLiteral("Play music while screen saver is active"));
    chkBGMusic_->setObjectName(QStringLiteral("chkBGMusic"));
    chkMuteSystemDuringSS_ = new QCheckBox(QStringLiteral("Disable all system sounds"));
    chkMuteSystemDuringSS_->setObjectName(QStringLiteral("chkMuteSystemDuringSS"));
    layout->addWidget(chkBGMusic_);
    layout->addWidget(chkMuteSystemDuringSS_);

    auto* playlistLabel = new QLabel(QStringLiteral("Music Playlist:"));
    lbxBGMusic_ = new QListWidget;
    lbxBGMusic_->setObjectName(QStringLiteral("lbxBGMusic"));
    lbxBGMusic_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    const QString notYet = QStringLiteral("The music playlist can be edited once background music is available");
    for (const QString& caption :
         {QStringLiteral("Add Sound File.."), QStringLiteral("Move File Up"), QStringLiteral("Move File Down"),
          QStringLiteral("Remove File"), QStringLiteral("Clear All")}) {
        auto* button = new QPushButton(caption);
        button->setToolTip(notYet);
        buttons->addWidget(button);
        playlistControls_.append(button);
        if (caption.startsWith(QStringLiteral("Move")) || caption.startsWith(QStringLiteral("Remove"))) {
            selectionButtons_.append(button);
        }
    }
    buttons->addStretch();
    auto* playlist = new QHBoxLayout;
    playlist->addWidget(lbxBGMusic_, 1);
    playlist->addLayout(buttons);
    chkBGMusicRandom_ = new QCheckBox(QStringLiteral("Play sound files in random order"));
    chkBGMusicRandom_->setObjectName(QStringLiteral("chkBGMusicRandom"));
    playlistControls_ += {playlistLabel, lbxBGMusic_, chkBGMusicRandom_};
    layout->addWidget(playlistLabel);
    layout->addLayout(playlist, 1);
    layout->addWidget(chkBGMusicRandom_);

    connect(chkBGMusic_, &QCheckBox::toggled, this, &MusicPage::enableControls);
    connect(lbxBGMusic_, &QListWidget::itemSelectionChanged, this, &MusicPage::enableControls);
    enableControls();
}

void MusicPage::bindTo(SettingBindings& bindings, TSettings& settings) {
    // Music with nothing to play is shown off.
    bindings.bind([this, &settings] { chkBGMusic_->setChecked(settings.BGMusicEnabled && lbxBGMusic_->count() > 0); },
                  [this, &settings] { settings.BGMusicEnabled = chkBGMusic_->isChecked(); });
    bindings.bind(*chkMuteSystemDuringSS_, settings.MuteSystemDuringSS);
    bindings.bind(*chkBGMusicRandom_, settings.BGMusicRandom);
}

void MusicPage::enableControls() {
    const bool music = chkBGMusic_->isChecked();
    chkMuteSystemDuringSS_->setVisible(!music);
    for (QWidget* control : playlistControls_) {
        control->setEnabled(music);
    }
    const bool selected = !lbxBGMusic_->selectedItems().isEmpty();
    for (QPushButton* button : selectionButtons_) {
        button->setEnabled(music && selected);
    }
}

}  // namespace orvia
