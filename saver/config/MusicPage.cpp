/*
 * Builds the background-music page: the music and mute switches in a header panel, the playlist
 * with its buttons, and the random-order switch. bindTo ties the page to the settings, loading the
 * playlist file on read and saving it on write. The buttons edit only the list widget, which
 * reaches the playlist file when the bindings write back. enableControls runs on every toggle of
 * the music switch and every selection change, so the controls match both.
 */
#include "saver/config/MusicPage.h"

#include "platform/DialogService.h"
#include "saver/config/SettingBindings.h"
#include "saver/config/TKHeaderPanel2.h"
#include "saver/settings/TSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

constexpr int kSwitchIndent = 8;

// These are the dialog's masks when the settings name no sound formats.
const QString kKnownSoundMasks =
    QStringLiteral("*.aif;*.aifc;*.aiff;*.au;*.midi;*.mid;*.mp2;*.mp3;*.mpa;*.ra;*.rmi;*.snd;*.wav;*.wma;");
// A playlist longer than this asks before Clear All; ten or fewer entries are cleared without a
// question.
constexpr int kEntriesClearedWithoutAsking = 10;

// Turns the semicolon list into a dialog filter: "*.mp3;*.wav;" gives "Supported Sound Files
// (*.mp3 *.wav);;All Files (*)".
QString SoundFilter(const QString& soundFormats) {
    const QString masks = soundFormats.isEmpty() ? kKnownSoundMasks : soundFormats;
    const QString title =
        soundFormats.isEmpty() ? QStringLiteral("All Sound Files") : QStringLiteral("Supported Sound Files");
    return QStringLiteral("%1 (%2);;All Files (*)").arg(title, masks.split(u';', Qt::SkipEmptyParts).join(u' '));
}

}  // namespace

MusicPage::MusicPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // The two switches sit in the header panel, which ends 4 pixels below the last one shown.
    pnlHeader_ = new TKHeaderPanel2(QStringLiteral("  Screen Saver Background Music"));
    pnlHeader_->setObjectName(QStringLiteral("pnlHeader"));
    auto* switches = new QWidget;
    auto* switchRows = new QVBoxLayout(switches);
    switchRows->setContentsMargins(kSwitchIndent, 4, 0, 4);
    chkBGMusic_ = new QCheckBox(QStringLiteral("Play music while screen saver is active"));
    chkBGMusic_->setObjectName(QStringLiteral("chkBGMusic"));
    chkMuteSystemDuringSS_ = new QCheckBox(QStringLiteral("Disable all system sounds"));
    chkMuteSystemDuringSS_->setObjectName(QStringLiteral("chkMuteSystemDuringSS"));
    switchRows->addWidget(chkBGMusic_);
    switchRows->addWidget(chkMuteSystemDuringSS_);
    pnlHeader_->setBody(switches);
    layout->addWidget(pnlHeader_);

    auto* playlistLabel = new QLabel(QStringLiteral("Music Playlist:"));
    lbxBGMusic_ = new QListWidget;
    lbxBGMusic_->setObjectName(QStringLiteral("lbxBGMusic"));
    lbxBGMusic_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    // Each button added here is enabled only with music on; the three kept in selectionButtons_
    // also need a selected row.
    const auto addButton = [&](const QString& caption, const QString& name, auto action) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        playlistControls_.append(button);
        return button;
    };
    addButton(QStringLiteral("Add Sound File.."), QStringLiteral("btnAddSound"), [this] { addSoundFiles(); });
    selectionButtons_ = {
        addButton(QStringLiteral("Move File Up"), QStringLiteral("btnMoveUp"), [this] { moveCurrent(-1); }),
        addButton(QStringLiteral("Move File Down"), QStringLiteral("btnMoveDown"), [this] { moveCurrent(1); }),
        addButton(QStringLiteral("Remove File"), QStringLiteral("btnRemoveSound"), [this] { removeSelected(); }),
    };
    addButton(QStringLiteral("Clear All"), QStringLiteral("btnClearSounds"), [this] { clearAll(); });
    buttons->addStretch();
    auto* playlist = new QHBoxLayout;
    playlist->addWidget(lbxBGMusic_, 1);
    playlist->addLayout(buttons);
    chkBGMusicRandom_ = new QCheckBox(QStringLiteral("Play sound files in random order"));
    chkBGMusicRandom_->setObjectName(QStringLiteral("chkBGMusicRandom"));
    // The label, list and random switch follow the music switch, like the buttons.
    playlistControls_ += {playlistLabel, lbxBGMusic_, chkBGMusicRandom_};
    layout->addWidget(playlistLabel);
    layout->addLayout(playlist, 1);
    layout->addWidget(chkBGMusicRandom_);

    connect(chkBGMusic_, &QCheckBox::toggled, this, &MusicPage::enableControls);
    connect(lbxBGMusic_, &QListWidget::itemSelectionChanged, this, &MusicPage::enableControls);
    enableControls();
}

void MusicPage::bindTo(SettingBindings& bindings, TSettings& settings, const QString& programFolder) {
    settings_ = &settings;
    // Music with nothing to play is shown off.
    bindings.bind(
        [this, &settings, &programFolder] {
            loadPlaylist(settings.DataPath, programFolder);
            // The playlist is loaded first, so an empty playlist file leaves the switch off even
            // when the settings have music enabled.
            chkBGMusic_->setChecked(settings.BGMusicEnabled && lbxBGMusic_->count() > 0);
        },
        [this, &settings] {
            settings.BGMusicEnabled = chkBGMusic_->isChecked();
            // The list is saved whether or not music is on.
            savePlaylist(settings.DataPath);
        });
    bindings.bind(*chkMuteSystemDuringSS_, settings.MuteSystemDuringSS);
    bindings.bind(*chkBGMusicRandom_, settings.BGMusicRandom);
}

void MusicPage::loadPlaylist(const QString& dataFolder, const QString& programFolder) {
    lbxBGMusic_->clear();
    lbxBGMusic_->addItems(LoadBGMusicFile(dataFolder, programFolder));
}

void MusicPage::savePlaylist(const QString& dataFolder) const {
    QStringList playlist;
    for (int row = 0; row < lbxBGMusic_->count(); ++row) {
        playlist.append(lbxBGMusic_->item(row)->text());
    }
    SaveBGMusicFile(dataFolder, playlist);
}

void MusicPage::addSoundFiles() {
    FileDialogRequest request;
    request.title = QStringLiteral("Please select a sound file");
    // Before bindTo there are no settings, and the built-in list of sound types is offered.
    request.filter = SoundFilter(settings_ ? settings_->formats.SoundFormat : QString());
    const std::optional<QStringList> chosen = DialogService::current().openFiles(this, request);
    if (!chosen) {
        return;
    }
    // Choosing files turns music on, which enables the playlist controls through the toggled
    // signal.
    chkBGMusic_->setChecked(true);
    for (const QString& path : *chosen) {
        // A file already in the list is taken out and added again at the end, so each path appears
        // once and a re-chosen file moves last.
        for (QListWidgetItem* listed : lbxBGMusic_->findItems(path, Qt::MatchExactly)) {
            delete lbxBGMusic_->takeItem(lbxBGMusic_->row(listed));
        }
        lbxBGMusic_->addItem(path);
    }
}

void MusicPage::moveCurrent(int step) {
    const int count = lbxBGMusic_->count();
    const int from = lbxBGMusic_->currentRow();
    if (count < 2 || from < 0) {
        return;
    }
    // Moves wrap round: with 3 rows, moving up from row 0 gives (0-1+3)%3 = 2, the last row.
    const int to = (from + step + count) % count;
    lbxBGMusic_->insertItem(to, lbxBGMusic_->takeItem(from));
    // Only the moved row stays selected, so the next press moves it again.
    lbxBGMusic_->clearSelection();
    lbxBGMusic_->setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
}

void MusicPage::removeSelected() {
    const int current = lbxBGMusic_->currentRow();
    for (QListWidgetItem* selected : lbxBGMusic_->selectedItems()) {
        delete lbxBGMusic_->takeItem(lbxBGMusic_->row(selected));
    }
    if (lbxBGMusic_->count() > 0) {
        // The current row is clamped to the shortened list: of 5 rows with row 4 current, removing
        // rows 3 and 4 leaves row 2 current.
        lbxBGMusic_->setCurrentRow(std::min(current, lbxBGMusic_->count() - 1), QItemSelectionModel::ClearAndSelect);
    }
}

void MusicPage::clearAll() {
    // The question is asked only when the list is longer than the limit; any answer but OK keeps
    // the list.
    if (lbxBGMusic_->count() > kEntriesClearedWithoutAsking &&
        ShowMessage(MessageIcon::Confirmation,
                    QStringLiteral("Are you sure you want to clear all the items in your Favorites List?"),
                    MessageButtons::OKCancel, this) != MessageAnswer::OK) {
        return;
    }
    lbxBGMusic_->clear();
}

void MusicPage::enableControls() {
    const bool music = chkBGMusic_->isChecked();
    // The mute switch is shown only while music is off.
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
