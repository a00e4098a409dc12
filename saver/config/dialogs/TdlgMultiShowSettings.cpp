/*
 * Edits the multiple slideshow settings: the number of photos across and down, the highlight, the
 * shadows and the background texture. These are loaded from TSettings in the constructor and
 * written back only in accept, so Cancel leaves them untouched. The Set button hands the injected
 * GridPicker a global point under the button and the current spin values. It then copies an
 * accepted answer into the spin boxes, which clamp to 1..10.
 */
#include "saver/config/dialogs/TdlgMultiShowSettings.h"

#include "saver/config/dialogs/DialogControls.h"
#include "saver/config/dialogs/TdlgGetGridSize.h"
#include "saver/config/dialogs/TexturePattern.h"
#include "saver/settings/TSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Matches the picker's 10 x 10 grid, so any size it returns fits the spin boxes.
constexpr int kLargestGrid = 10;

}  // namespace

TdlgMultiShowSettings::TdlgMultiShowSettings(TSettings& settings, const QString& programFolder,
                                             PictureOpener openPicture, GridPicker pickGrid, QWidget* parent)
    : SettingsDialog(QStringLiteral("Multiple Slideshow Settings"), programFolder, QString(), parent),
      settings_(settings),
      pickGrid_(std::move(pickGrid)) {
    setObjectName(QStringLiteral("dlgMultiShowSettings"));
    spnHorz_ = MakeSpin(QStringLiteral("spnHorz"), 1, kLargestGrid);
    spnVert_ = MakeSpin(QStringLiteral("spnVert"), 1, kLargestGrid);
    btnSet_ = new QPushButton(QStringLiteral("S&et.."));
    btnSet_->setObjectName(QStringLiteral("btnSet"));
    btnSet_->setToolTip(QStringLiteral("Pick the number of photos across and down from a grid"));
    // The picker opens as the button goes down, so that the release can pick a cell.
    connect(btnSet_, &QPushButton::pressed, this, &TdlgMultiShowSettings::btnSetMouseDown);
    chkHighlight_ = MakeCheckBox(
        QStringLiteral("&Highlight current image"), QStringLiteral("chkHighlight"),
        QStringLiteral("If this is set then the most recently displayed image is shown with a red border"));
    chkShadow_ = MakeCheckBox(QStringLiteral("Display photo &shadows"), QStringLiteral("chkShadow"),
                              QStringLiteral("Displays a shadow around each of the images displayed\r\nNote: The "
                                             "shadow will not be visible if your background is black"));
    texture_ =
        new TexturePattern(QStringLiteral("&Use texture file for background"), QStringLiteral("&Texture file:"),
                           programFolder + QStringLiteral("Wallpaper/Texture.jpg"), std::move(openPicture), this);

    auto* photos = new QGroupBox(QStringLiteral("Number of photos:"));
    auto* grid = new QHBoxLayout(photos);
    grid->addWidget(MakeLabel(QStringLiteral(" H&orizontally:"), spnHorz_));
    grid->addWidget(spnHorz_);
    grid->addSpacing(12);
    grid->addWidget(MakeLabel(QStringLiteral("&Vertically:"), spnVert_));
    grid->addWidget(spnVert_);
    grid->addWidget(btnSet_);
    grid->addStretch();
    auto* background = new QGroupBox(QStringLiteral("Background"));
    auto* backgroundGrid = new QGridLayout(background);
    texture_->addTo(*backgroundGrid, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(photos);
    layout->addWidget(chkHighlight_);
    layout->addWidget(chkShadow_);
    layout->addWidget(background);
    layout->addWidget(new QLabel(QStringLiteral("Note:  Video files in your playlist will be skipped")));
    layout->addWidget(buttonRow());

    spnHorz_->setValue(settings_.SSMultiHorz);
    spnVert_->setValue(settings_.SSMultiVert);
    chkHighlight_->setChecked(settings_.ShowPositionInMultiShow);
    chkShadow_->setChecked(settings_.MultiShowShadow);
    texture_->show(settings_.MultiShowBGFile);
}

void TdlgMultiShowSettings::btnSetMouseDown() {
    // This is the bottom-left corner of the button in global coordinates, so the picker opens just
    // below it.
    const QPoint below = btnSet_->mapToGlobal(QPoint(0, btnSet_->height()));
    // The vertical count is passed before the horizontal one, and the picker is modal, so this
    // call returns only once it closes.
    const GridSelection picked = pickGrid_(below.x(), below.y(), spnVert_->value(), spnHorz_->value());
    // The press ends inside the picker; the button must not stay down.
    btnSet_->setDown(false);
    // A cancelled picker leaves both spin boxes as they were.
    if (picked.accepted) {
        spnHorz_->setValue(picked.columns);
        spnVert_->setValue(picked.rows);
    }
}

// No checks are needed here: the spin boxes already keep both counts within 1..10.
void TdlgMultiShowSettings::accept() {
    settings_.SSMultiHorz = spnHorz_->value();
    settings_.SSMultiVert = spnVert_->value();
    settings_.ShowPositionInMultiShow = chkHighlight_->isChecked();
    settings_.MultiShowShadow = chkShadow_->isChecked();
    settings_.MultiShowBGFile = texture_->setting();
    SettingsDialog::accept();
}

}  // namespace orvia
