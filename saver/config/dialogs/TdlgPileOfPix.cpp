/*
 * Builds the Photo Pile Settings dialog: four spin boxes with caption and unit in a Photos group,
 * and a TexturePattern in a Background group. The constructor loads every control from TSettings
 * after laying them out, and accept writes them back, so Cancel leaves the settings untouched. No
 * help topic is passed to SettingsDialog.
 */
#include "saver/config/dialogs/TdlgPileOfPix.h"

#include "saver/config/dialogs/DialogControls.h"
#include "saver/config/dialogs/TexturePattern.h"
#include "saver/settings/TSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

namespace {

// One step of every spin box, in that box's own unit: percent, degrees or photos.
constexpr int kSpinStep = 5;

}  // namespace

TdlgPileOfPix::TdlgPileOfPix(TSettings& settings, const QString& programFolder, PictureOpener openPicture,
                             QWidget* parent)
    : SettingsDialog(QStringLiteral("Photo Pile Settings"), programFolder, QString(), parent), settings_(settings) {
    setObjectName(QStringLiteral("dlgPileOfPix"));
    // Ranges: size 10..90 percent, rotation 0..180 degrees, black and white 0..100 percent, and
    // 1..5000 photos per pile.
    spnSize_ = MakeSpin(QStringLiteral("spnSize"), 10, 90, kSpinStep);
    spnSize_->setToolTip(kImageSizeHint);
    spnRotate_ = MakeSpin(QStringLiteral("spnRotate"), 0, 180, kSpinStep);
    spnRotate_->setToolTip(QStringLiteral(
        "Images will be displayed slightly rotated by a random amount.  Specify the maximum rotation angle "
        "here.\r\nSpecify Zero if you do NOT want your images to be rotated"));
    spnBAndW_ = MakeSpin(QStringLiteral("spnBAndW"), 0, 100, kSpinStep);
    spnBAndW_->setToolTip(kBlackAndWhiteHint);
    spnMaximum_ = MakeSpin(QStringLiteral("spnMaximum"), 1, 5000, kSpinStep);
    spnMaximum_->setToolTip(QStringLiteral("The number of images that will be shown before the screen is cleared"));
    // The suggested texture path is built by plain concatenation, so programFolder must end with a
    // separator.
    texture_ =
        new TexturePattern(QStringLiteral("&Use texture file for background"), QStringLiteral("&Texture file:"),
                           programFolder + QStringLiteral("Wallpaper/Light Wood.jpg"), std::move(openPicture), this);

    auto* photos = new QGroupBox(QStringLiteral("Photos"));
    auto* grid = new QGridLayout(photos);
    // Each row places a caption acting as the spin's buddy in column 0, the spin in column 1 and
    // its unit word in column 2.
    const struct {
        const char* before;
        QSpinBox* spin;
        const char* after;
    } rows[] = {
        {"Si&ze of images relative to screen:", spnSize_, "%"},
        {"Maximum &rotation of images:", spnRotate_, "degrees"},
        {"&Proportion of photos displayed black and white:", spnBAndW_, "%"},
        {"&Clear screen after", spnMaximum_, "photos"},
    };
    int row = 0;
    for (const auto& [before, spin, after] : rows) {
        grid->addWidget(MakeLabel(QString::fromUtf8(before), spin), row, 0);
        grid->addWidget(spin, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(after)), row, 2);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    auto* background = new QGroupBox(QStringLiteral("Background"));
    auto* backgroundGrid = new QGridLayout(background);
    texture_->addTo(*backgroundGrid, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(photos);
    layout->addWidget(background);
    layout->addWidget(buttonRow());

    // Values are loaded after layout; a stored value outside a spin's range is clamped by the spin
    // box.
    spnSize_->setValue(settings_.PileOfPixImageSize);
    spnRotate_->setValue(settings_.PileOfPixMaxRotate);
    spnBAndW_->setValue(settings_.PileOfPixMaxBAndW);
    spnMaximum_->setValue(settings_.MaximumPileOfPix);
    texture_->show(settings_.PileOfPixBGFile);
}

// Writes all five fields before the base accept closes the dialog.
void TdlgPileOfPix::accept() {
    settings_.PileOfPixImageSize = spnSize_->value();
    settings_.PileOfPixMaxRotate = spnRotate_->value();
    settings_.PileOfPixMaxBAndW = spnBAndW_->value();
    settings_.MaximumPileOfPix = spnMaximum_->value();
    settings_.PileOfPixBGFile = texture_->setting();
    SettingsDialog::accept();
}

}  // namespace orvia
