/*
 * Edits the memory wall settings and the chosen frame list, writing them back only on an accepted
 * OK. Frames come from a listing of the program's Frames folder. Each list item shows the display
 * name but keeps the file name in Qt::UserRole, and both the preview and tickedFrames read that
 * role. Changing the current row loads the frame and fits it into the preview. OK refuses to close
 * with no frame ticked; otherwise it copies the controls into settings and replaces frames_ with
 * the ticked files.
 */
#include "saver/config/dialogs/TdlgMemoryWallSettings.h"

#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "saver/config/dialogs/DialogControls.h"
#include "saver/config/dialogs/TexturePattern.h"
#include "saver/effects/FrameList.h"
#include "saver/imaging/Resample.h"
#include "saver/settings/TSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia {

namespace {

constexpr int kSpinStep = 5;
constexpr QSize kFrameViewSize{200, 200};
constexpr int kNormalPanSpeed = 3000;
// Each caption is stored with its duration as combo item data. The settings keep the duration, not
// the index, and larger values are slower.
const std::pair<const char*, int> kPanSpeeds[] = {
    {"Very Slow", 6000}, {"Slow", 4500}, {"Normal", kNormalPanSpeed}, {"Fast", 2000}, {"Very Fast", 1000},
};

}  // namespace

QString FrameDisplayName(const QString& frameFile) {
    const QString name = QFileInfo(frameFile).completeBaseName();
    // When there is no "-", indexOf gives -1 and left(-1) returns the whole string, so "Oak.jpg"
    // lists as "Oak". completeBaseName drops only the last extension.
    return name.left(name.indexOf(u'-')).trimmed();
}

TdlgMemoryWallSettings::TdlgMemoryWallSettings(TSettings& settings, QStringList frames, const QString& programFolder,
                                               PictureOpener openPicture, QWidget* parent)
    : SettingsDialog(QStringLiteral("Memory Wall Effect Settings"), programFolder, QString(), parent),
      settings_(settings),
      frames_(std::move(frames)),
      framesFolder_(programFolder + QStringLiteral("Frames/")) {
    setObjectName(QStringLiteral("dlgMemoryWallSettings"));
    lstFrames_ = new QListWidget;
    lstFrames_->setObjectName(QStringLiteral("lstFrames"));
    lstFrames_->setFixedSize(kFrameViewSize);
    lstFrames_->setToolTip(QStringLiteral("Check all of the frames that you would like to be used"));
    connect(lstFrames_, &QListWidget::currentRowChanged, this, &TdlgMemoryWallSettings::showFrame);
    imgPreview_ = new QLabel;
    imgPreview_->setObjectName(QStringLiteral("imgFramePreview"));
    imgPreview_->setFixedSize(kFrameViewSize);
    imgPreview_->setAlignment(Qt::AlignCenter);
    imgPreview_->setFrameShape(QFrame::StyledPanel);
    // The image size ranges over 10..90 and the black-and-white share over 0..100, both in steps
    // of 5.
    spnSize_ = MakeSpin(QStringLiteral("spnSize"), 10, 90, kSpinStep);
    spnSize_->setToolTip(kImageSizeHint);
    spnBAndW_ = MakeSpin(QStringLiteral("spnBAndW"), 0, 100, kSpinStep);
    spnBAndW_->setToolTip(kBlackAndWhiteHint);
    cmbSpeed_ = new QComboBox;
    cmbSpeed_->setObjectName(QStringLiteral("cmbSpeed"));
    cmbSpeed_->setToolTip(QStringLiteral("The speed at which Orvia will scroll from one photo to the next"));
    for (const auto& [caption, duration] : kPanSpeeds) {
        cmbSpeed_->addItem(QString::fromLatin1(caption), duration);
    }
    texture_ = new TexturePattern(QStringLiteral("&Use texture file for wallpaper"), QStringLiteral("&Wallpaper file:"),
                                  programFolder + QStringLiteral("Wallpaper/Yellow Shaded Stripes.jpg"),
                                  std::move(openPicture), this);

    auto* frameGroup = new QGroupBox(QStringLiteral("Frames"));
    auto* frameGrid = new QGridLayout(frameGroup);
    frameGrid->addWidget(MakeLabel(QStringLiteral("&Frames will be selected at random from:"), lstFrames_), 0, 0);
    frameGrid->addWidget(new QLabel(QStringLiteral("Preview of frame:")), 0, 1);
    frameGrid->addWidget(lstFrames_, 1, 0);
    frameGrid->addWidget(imgPreview_, 1, 1);
    auto* photoGroup = new QGroupBox(QStringLiteral("Photos"));
    auto* photoGrid = new QGridLayout(photoGroup);
    photoGrid->addWidget(MakeLabel(QStringLiteral("Si&ze of images relative to screen:"), spnSize_), 0, 0);
    photoGrid->addWidget(spnSize_, 0, 1);
    photoGrid->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
    photoGrid->addWidget(MakeLabel(QStringLiteral("&Proportion of photos displayed black and white:"), spnBAndW_), 1,
                         0);
    photoGrid->addWidget(spnBAndW_, 1, 1);
    photoGrid->addWidget(new QLabel(QStringLiteral("%")), 1, 2);
    photoGrid->addWidget(MakeLabel(QStringLiteral("Photo pan &speed:"), cmbSpeed_), 2, 0);
    photoGrid->addWidget(cmbSpeed_, 2, 1, 1, 2);
    photoGrid->setColumnStretch(2, 1);
    auto* wallGroup = new QGroupBox(QStringLiteral("Wallpaper"));
    auto* wallGrid = new QGridLayout(wallGroup);
    texture_->addTo(*wallGrid, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameGroup);
    layout->addWidget(photoGroup);
    layout->addWidget(wallGroup);
    layout->addWidget(buttonRow());

    // Frames are listed before the other controls are loaded. The ticks depend only on frames_,
    // which is already set.
    listFrames();
    spnSize_->setValue(settings_.MemoryWallImageSize);
    spnBAndW_->setValue(settings_.MemoryWallMaxBAndW);
    const int speed = cmbSpeed_->findData(settings_.MemoryWallTransDuration);
    // A stored duration not in kPanSpeeds, such as 2500, falls back to the Normal entry.
    cmbSpeed_->setCurrentIndex(speed >= 0 ? speed : cmbSpeed_->findData(kNormalPanSpeed));
    texture_->show(settings_.MemoryWallBGFile);
}

void TdlgMemoryWallSettings::listFrames() {
    // Only files are listed, sorted by name, and ExtensionInList then drops those not matching
    // kFrameMask.
    const QStringList files = QDir(framesFolder_).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (!ExtensionInList(file, kFrameMask)) {
            continue;
        }
        auto* item = new QListWidgetItem(FrameDisplayName(file), lstFrames_);
        item->setData(Qt::UserRole, file);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The match ignores case, so "oak frame.JPG" in the user's list ticks "Oak Frame.jpg".
        // Names in frames_ with no file on disk are never listed and are lost on OK.
        item->setCheckState(frames_.contains(file, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    }
}

void TdlgMemoryWallSettings::showEvent(QShowEvent* event) {
    SettingsDialog::showEvent(event);
    // shown_ limits the check to the first show, so hiding and reshowing does not repeat the
    // message.
    if (!shown_) {
        shown_ = true;
        if (lstFrames_->count() == 0) {
            // Told once the dialog is on the screen, so the message has an owner to sit on.
            QTimer::singleShot(0, this, [this] {
                ShowMessage(MessageIcon::Error, QStringLiteral("No frames were found.  Please reinstall Orvia."),
                            MessageButtons::OK, this);
            });
        }
    }
}

void TdlgMemoryWallSettings::showFrame(int row) {
    const QListWidgetItem* item = lstFrames_->item(row);
    // Row -1, or any row without an item, yields an empty path; the read then fails and the
    // preview is cleared.
    QImageReader reader(item ? framesFolder_ + item->data(Qt::UserRole).toString() : QString());
    QImage frame = reader.read();
    // The frame fitted to the view with the Lanczos-3 filter.
    constexpr ResizeOptions kLanczos3{.quality = 2};
    // A frame that fails to decode, or that FitGraphic rejects, leaves the preview empty rather
    // than stale.
    if (frame.isNull() || !FitGraphic(frame, kFrameViewSize.width(), kFrameViewSize.height(), kLanczos3, true)) {
        imgPreview_->clear();
        return;
    }
    imgPreview_->setPixmap(QPixmap::fromImage(frame));
}

QStringList TdlgMemoryWallSettings::tickedFrames() const {
    QStringList ticked;
    for (int row = 0; row < lstFrames_->count(); ++row) {
        const QListWidgetItem* item = lstFrames_->item(row);
        // The result follows list order, which is name order, not the order of the original
        // frames_.
        if (item->checkState() == Qt::Checked) {
            ticked.append(item->data(Qt::UserRole).toString());
        }
    }
    return ticked;
}

void TdlgMemoryWallSettings::accept() {
    const QStringList ticked = tickedFrames();
    // Returning without calling the base accept keeps the dialog open and leaves settings and
    // frames_ untouched.
    if (ticked.isEmpty()) {
        ShowMessage(MessageIcon::Information, QStringLiteral("You have not selected any picture frames."),
                    MessageButtons::OK, this);
        return;
    }
    settings_.MemoryWallTransDuration = cmbSpeed_->currentData().toInt();
    settings_.MemoryWallBGFile = texture_->setting();
    settings_.MemoryWallImageSize = spnSize_->value();
    settings_.MemoryWallMaxBAndW = spnBAndW_->value();
    // frames_ changes only here, so a cancelled dialog reports the list it was given.
    frames_ = ticked;
    SettingsDialog::accept();
}

}  // namespace orvia
