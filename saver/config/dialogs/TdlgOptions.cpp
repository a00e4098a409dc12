/*
 * Builds the Advanced Options dialog as three tabs on the left edge (thumbnails, file types,
 * advanced), fills every control from the TSettings it was given, and writes them all back only in
 * accept. The constructor builds the pages first and then calls showSettings, so the slots wired
 * while building already run as the stored values are loaded. The file-type lists are edited on a
 * private FormatSettings copy, which the Expand button replaces and accept copies back. Clearing
 * caches, picking the data folder, expanding formats and saving go through the
 * AdvancedOptionsActions callbacks. The toolbar note uses a file-scope flag shared by every
 * instance.
 */
#include "saver/config/dialogs/TdlgOptions.h"

#include "common/HelpTopics.h"
#include "platform/DialogService.h"
#include "saver/config/dialogs/DialogControls.h"
#include "saver/config/dialogs/ThumbnailSample.h"
#include "saver/imaging/ThumbnailCellGeometry.h"
#include "saver/settings/TSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The size the Default button sets the two bars to; both sides lie inside the bars' 40..200 range.
constexpr QSize kDefaultThumbnail{92, 84};
// Range of both thumbnail bars; the largest value also fixes each bar's length in pixels.
constexpr int kSmallestThumbnail = 40;
constexpr int kLargestThumbnail = 200;
// Page Up, Page Down or a click in the groove moves a thumbnail bar by 10.
constexpr int kThumbnailPage = 10;
// Fallback entry when the stored DiskCacheMaxCount matches no entry of kCacheSizes; a stored 300,
// for example, shows as "Typical".
constexpr int kTypicalCache = 500;
// Each caption is paired with the count kept as its combo item's data: showSettings finds the
// stored count with findData and accept stores the chosen item's data, so every count must be
// distinct.
const std::pair<const char*, int> kCacheSizes[] = {
    {"No Stored Thumbnails", 0},      {"Low (200 Thumbnails)", 200}, {"Typical (500 Thumbnails)", kTypicalCache},
    {"High (1000 Thumbnails)", 1000}, {"Unlimited Storage", 9999},
};
// Member pointers to the five format lists, in the same order as kFormatCaptions: index kind names
// the same list in both arrays and in edtFormats_, and both arrays need kFormatKinds entries
// because the loops run up to it.
constexpr QString FormatSettings::*kFormatLists[] = {
    &FormatSettings::ImageFormat, &FormatSettings::VideoFormat,  &FormatSettings::SoundFormat,
    &FormatSettings::TextFormat,  &FormatSettings::OfficeFormat,
};
constexpr const char* kFormatCaptions[] = {
    "&Image Formats:", "&Video Formats:", "&Sound Formats:", "&Text Formats:", "&Other Formats:"};

// Given once per program run, however often the dialog is opened.
bool toolbarNoteShown = false;

// Returns an unparented slider; Qt gives it a parent once a layout places it on a widget.
QSlider* MakeSlider(Qt::Orientation orientation, const QString& objectName, int low, int high, int page) {
    auto* slider = new QSlider(orientation);
    slider->setObjectName(objectName);
    slider->setRange(low, high);
    slider->setPageStep(page);
    return slider;
}

}  // namespace

// Clears the file-scope flag so trkSensitivityChange may show its note again.
void TdlgOptions::forgetToolbarNote() {
    toolbarNoteShown = false;
}

// formats_ starts as a copy of settings.formats, so Expand can replace it without touching the
// settings before OK.
TdlgOptions::TdlgOptions(TSettings& settings, const QString& programFolder, AdvancedOptionsActions actions,
                         QWidget* parent)
    : SettingsDialog(QStringLiteral("Advanced Options"), programFolder, QString::fromLatin1(kHelpAdvancedOptionsTopic),
                     parent),
      settings_(settings),
      actions_(std::move(actions)),
      formats_(settings.formats) {
    setObjectName(QStringLiteral("dlgOptions"));
    pgcOptions_ = new QTabWidget;
    pgcOptions_->setObjectName(QStringLiteral("pgcOptions"));
    pgcOptions_->setTabPosition(QTabWidget::West);
    // On the west side each tab is given a fixed narrow, tall size.
    pgcOptions_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 35px; height: 94px; }"));
    // The pages must exist before showSettings, which reads every control they create.
    pgcOptions_->addTab(makeThumbnailsPage(), QStringLiteral("Thumbnails"));
    pgcOptions_->addTab(makeFileTypesPage(), QStringLiteral("File Types"));
    pgcOptions_->addTab(makeAdvancedPage(), QStringLiteral("Advanced"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcOptions_);
    layout->addWidget(buttonRow());
    // Runs before the dialog is shown, so shown_ is still false and the sensitivity value it sets
    // raises no toolbar note.
    showSettings();
}

QWidget* TdlgOptions::makeThumbnailsPage() {
    auto* page = new QWidget;
    // Both bars share the range 40..200 and a page step of 10.
    trkWidth_ =
        MakeSlider(Qt::Horizontal, QStringLiteral("trkWidth"), kSmallestThumbnail, kLargestThumbnail, kThumbnailPage);
    trkHeight_ =
        MakeSlider(Qt::Vertical, QStringLiteral("trkHeight"), kSmallestThumbnail, kLargestThumbnail, kThumbnailPage);
    // The height grows downwards, as the sample does.
    trkHeight_->setInvertedAppearance(true);
    // Wheel and key presses are inverted as well, so they move the handle the same way as its
    // inverted appearance.
    trkHeight_->setInvertedControls(true);
    // Each bar is as long as the sample's largest side, so its handle sits near the sample's edge.
    trkWidth_->setFixedWidth(kLargestThumbnail);
    trkHeight_->setFixedHeight(kLargestThumbnail);
    sample_ = new ThumbnailSample;
    // Either bar changing redraws the sample at the pair's current values, including changes made
    // by showSettings and by Default.
    for (QSlider* slider : {trkWidth_, trkHeight_}) {
        connect(slider, &QSlider::valueChanged, this, &TdlgOptions::showThumbnailSize);
    }
    btnDefault_ = new QPushButton(QStringLiteral("&Default"));
    btnDefault_->setObjectName(QStringLiteral("btnDefault"));
    btnDefault_->setToolTip(QStringLiteral("Set the thumbnail to the default size"));
    // Sets the bars rather than the sample; their valueChanged signals update the sample, and only
    // when a value actually changes.
    connect(btnDefault_, &QPushButton::clicked, this, [this] {
        trkWidth_->setValue(kDefaultThumbnail.width());
        trkHeight_->setValue(kDefaultThumbnail.height());
    });
    // Large sizes run from 100 to 1000 in steps of 25.
    spnLargeWidth_ = MakeSpin(QStringLiteral("spnLargeWidth"), 100, 1000, 25);
    spnLargeHeight_ = MakeSpin(QStringLiteral("spnLargeHeight"), 100, 1000, 25);
    chkShowExt_ = MakeCheckBox(QStringLiteral("Show file &extensions"), QStringLiteral("chkShowExt"));
    chkShowHidden_ = MakeCheckBox(QStringLiteral("Show \"&Hidden\" Files"), QStringLiteral("chkShowHidden"));

    auto* sizes = new QGroupBox(QStringLiteral("Thumbnail Sizes"));
    auto* grid = new QGridLayout(sizes);
    // The width bar lies above the sample and the height bar to its left, so each runs along the
    // side it measures.
    grid->addWidget(trkWidth_, 0, 1);
    grid->addWidget(trkHeight_, 1, 0);
    grid->addWidget(sample_, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(btnDefault_, 2, 1, Qt::AlignLeft);
    // The stretching empty column keeps the group's contents packed to the left.
    grid->setColumnStretch(2, 1);
    auto* large = new QHBoxLayout;
    large->addWidget(MakeLabel(QStringLiteral("&Large Thumbnail Size:"), spnLargeWidth_));
    large->addWidget(spnLargeWidth_);
    large->addWidget(new QLabel(QStringLiteral("x")));
    large->addWidget(spnLargeHeight_);
    large->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sizes);
    layout->addLayout(large);
    layout->addWidget(chkShowExt_);
    layout->addWidget(chkShowHidden_);
    layout->addStretch();
    return page;
}

QWidget* TdlgOptions::makeFileTypesPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Row kind holds a caption and a read-only edit box; the lists change only through Expand.
    for (int kind = 0; kind < kFormatKinds; ++kind) {
        edtFormats_[kind] = new QLineEdit;
        // Object names run from edtFormats0 to edtFormats4, following kind.
        edtFormats_[kind]->setObjectName(QStringLiteral("edtFormats%1").arg(kind));
        edtFormats_[kind]->setReadOnly(true);
        edtFormats_[kind]->setMinimumWidth(300);
        grid->addWidget(MakeLabel(QString::fromLatin1(kFormatCaptions[kind]), edtFormats_[kind]), kind, 0);
        grid->addWidget(edtFormats_[kind], kind, 1);
    }
    btnExpand_ = new QPushButton(QStringLiteral("E&xpand Format Support"));
    btnExpand_->setObjectName(QStringLiteral("btnExpand"));
    btnExpand_->setToolTip(
        QStringLiteral("Click here to attempt to expand the multimedia formats supported on this system"));
    // Expand starts from the copy, not from the settings, so repeated clicks build on the previous
    // result; the settings change only on OK.
    connect(btnExpand_, &QPushButton::clicked, this, [this] {
        formats_ = actions_.expandFormats(formats_);
        showFormats();
    });
    // Expand sits in the row after the last list, and the stretching row below it pushes
    // everything to the top.
    grid->addWidget(btnExpand_, kFormatKinds, 1, Qt::AlignLeft);
    grid->setRowStretch(kFormatKinds + 1, 1);
    return page;
}

QWidget* TdlgOptions::makeAdvancedPage() {
    auto* page = new QWidget;
    chkWheel_ = MakeCheckBox(QStringLiteral("Enable support for &Wheel Mouse navigation"), QStringLiteral("chkWheel"));
    chkOnlyEsc_ = MakeCheckBox(QStringLiteral("Only cancel the screen saver when \"Es&c\" is pressed"),
                               QStringLiteral("chkOnlyEsc"));
    // Ticking "only Esc" disables the sensitivity label, its two words and the bar.
    connect(chkOnlyEsc_, &QCheckBox::toggled, this, &TdlgOptions::enableSensitivity);
    // Range 3..20 in single steps; "More" is placed at the low end and "Less" at the high end.
    trkSensitivity_ = MakeSlider(Qt::Horizontal, QStringLiteral("trkSensitivity"), 3, 20, 1);
    trkSensitivity_->setTickPosition(QSlider::TicksBelow);
    connect(trkSensitivity_, &QSlider::valueChanged, this, &TdlgOptions::trkSensitivityChange);
    auto* sensitivityLabel =
        MakeLabel(QStringLiteral("Screen saver deactivation mouse &sensitivity:"), trkSensitivity_);
    auto* more = new QLabel(QStringLiteral("More"));
    auto* less = new QLabel(QStringLiteral("Less"));
    // The four widgets enableSensitivity switches together.
    sensitivityControls_ = {sensitivityLabel, more, less, trkSensitivity_};
    cmbCache_ = new QComboBox;
    cmbCache_->setObjectName(QStringLiteral("cmbCache"));
    // Each item's data is its thumbnail count, which findData and currentData read.
    for (const auto& [caption, count] : kCacheSizes) {
        cmbCache_->addItem(QString::fromLatin1(caption), count);
    }
    btnClearCache_ = new QPushButton(QStringLiteral("C&lear Cache"));
    btnClearCache_->setObjectName(QStringLiteral("btnClearCache"));
    connect(btnClearCache_, &QPushButton::clicked, this, &TdlgOptions::btnClearCacheClick);
    edtDataPath_ = new QLineEdit;
    edtDataPath_->setObjectName(QStringLiteral("edtDataPath"));
    // Read-only: the folder changes only through Specify.
    edtDataPath_->setReadOnly(true);
    edtDataPath_->setMinimumWidth(260);
    btnSpecify_ = new QPushButton(QStringLiteral("S&pecify..."));
    btnSpecify_->setObjectName(QStringLiteral("btnSpecify"));
    connect(btnSpecify_, &QPushButton::clicked, this, &TdlgOptions::btnSpecifyClick);

    auto* mouse = new QGroupBox(QStringLiteral("Mouse"));
    auto* mouseLayout = new QVBoxLayout(mouse);
    mouseLayout->addWidget(chkWheel_);
    mouseLayout->addWidget(chkOnlyEsc_);
    mouseLayout->addWidget(sensitivityLabel);
    auto* slider = new QHBoxLayout;
    slider->addWidget(more);
    slider->addWidget(trkSensitivity_, 1);
    slider->addWidget(less);
    mouseLayout->addLayout(slider);
    auto* cache = new QGroupBox(QStringLiteral("Thumbnail Cache"));
    auto* cacheLayout = new QHBoxLayout(cache);
    cacheLayout->addWidget(MakeLabel(QStringLiteral("Disk C&ache Size:"), cmbCache_));
    cacheLayout->addWidget(cmbCache_);
    cacheLayout->addWidget(btnClearCache_);
    cacheLayout->addStretch();
    auto* storage = new QGroupBox(QStringLiteral("Settings Storage"));
    auto* storageLayout = new QHBoxLayout(storage);
    storageLayout->addWidget(MakeLabel(QStringLiteral("Settings Storage &Folder:"), edtDataPath_));
    storageLayout->addWidget(edtDataPath_, 1);
    storageLayout->addWidget(btnSpecify_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mouse);
    layout->addWidget(cache);
    layout->addWidget(storage);
    layout->addStretch();
    return page;
}

void TdlgOptions::showSettings() {
    // Stored sizes outside 40..200 are clamped; setValue signals only on a real change, so
    // showThumbnailSize is called directly as well, e.g. for a stored 40 by 40, which equals the
    // value setRange left on both bars.
    trkWidth_->setValue(settings_.ThumbnailWidth);
    trkHeight_->setValue(settings_.ThumbnailHeight);
    showThumbnailSize();
    // A size never stored shows the grid's own.
    const QSize gridOwn = ThumbnailLook{}.ImageBox;
    spnLargeWidth_->setValue(settings_.ImageDisplayWidth > 0 ? settings_.ImageDisplayWidth : gridOwn.width());
    spnLargeHeight_->setValue(settings_.ImageDisplayHeight > 0 ? settings_.ImageDisplayHeight : gridOwn.height());
    // Remembers what the spins showed after any clamping, so accept can tell an untouched unstored
    // size from one the user chose.
    shownLargeWidth_ = spnLargeWidth_->value();
    shownLargeHeight_ = spnLargeHeight_->value();
    // The box shows extensions, while the setting hides them, hence the negation on both load and
    // store.
    chkShowExt_->setChecked(!settings_.HideFileExt);
    chkShowHidden_->setChecked(settings_.ShowHiddenFiles);
    showFormats();
    chkWheel_->setChecked(settings_.UseMouseWheel);
    chkOnlyEsc_->setChecked(settings_.OnlyEscCanCancelSS);
    // Called directly because setChecked emits toggled only when the state changes.
    enableSensitivity();
    trkSensitivity_->setValue(settings_.Sensitivity);
    // findData gives -1 when the stored count matches no entry, and the typical entry is chosen
    // instead.
    const int cache = cmbCache_->findData(settings_.DiskCacheMaxCount);
    cmbCache_->setCurrentIndex(cache >= 0 ? cache : cmbCache_->findData(kTypicalCache));
    edtDataPath_->setText(settings_.DataPath);
}

// Shows the working copy, not the settings; the cursor goes to 0 so a long list shows its start.
void TdlgOptions::showFormats() {
    for (int kind = 0; kind < kFormatKinds; ++kind) {
        edtFormats_[kind]->setText(formats_.*kFormatLists[kind]);
        edtFormats_[kind]->setCursorPosition(0);
    }
}

void TdlgOptions::showThumbnailSize() {
    sample_->setThumbnailSize(QSize(trkWidth_->value(), trkHeight_->value()));
}

// The controls are enabled only while "only Esc" is unticked.
void TdlgOptions::enableSensitivity() {
    for (QWidget* control : sensitivityControls_) {
        control->setEnabled(!chkOnlyEsc_->isChecked());
    }
}

// shown_ becomes true at the first show and is never reset.
void TdlgOptions::showEvent(QShowEvent* event) {
    SettingsDialog::showEvent(event);
    shown_ = true;
}

// The note appears at most once per run, and only for a change after the dialog has been shown
// while toolbarChosen returns true; the flag is set before the message is shown.
void TdlgOptions::trkSensitivityChange() {
    if (!shown_ || toolbarNoteShown || !actions_.toolbarChosen()) {
        return;
    }
    toolbarNoteShown = true;
    ShowMessage(MessageIcon::Information,
                QStringLiteral("Mouse movement will not close the screen saver when you are using the Toolbar option, "
                               "so this setting is not relevant."),
                MessageButtons::OK, this);
}

void TdlgOptions::btnClearCacheClick() {
    // The wait cursor covers only the clearing call; it is restored before any warning appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool cleared = actions_.clearCaches();
    QApplication::restoreOverrideCursor();
    if (!cleared) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Cache Clear Error!"), MessageButtons::OK, this);
    }
}

void TdlgOptions::btnSpecifyClick() {
    // Cancelling leaves the folder text as it was.
    if (const std::optional<QString> folder = actions_.chooseDataFolder(edtDataPath_->text())) {
        edtDataPath_->setText(*folder);
    }
}

void TdlgOptions::accept() {
    settings_.ThumbnailWidth = trkWidth_->value();
    settings_.ThumbnailHeight = trkHeight_->value();
    // A large-thumbnail size never stored (below 1: the grid's own) stays so until it is changed.
    const auto storeLargeSize = [](int& field, int shown, int chosen) {
        if (field > 0 || chosen != shown) {
            field = chosen;
        }
    };
    storeLargeSize(settings_.ImageDisplayWidth, shownLargeWidth_, spnLargeWidth_->value());
    storeLargeSize(settings_.ImageDisplayHeight, shownLargeHeight_, spnLargeHeight_->value());
    settings_.HideFileExt = !chkShowExt_->isChecked();
    settings_.ShowHiddenFiles = chkShowHidden_->isChecked();
    // Copies only the five listed members, so any other FormatSettings member in the settings
    // keeps its value.
    for (const auto list : kFormatLists) {
        settings_.formats.*list = formats_.*list;
    }
    settings_.UseMouseWheel = chkWheel_->isChecked();
    settings_.OnlyEscCanCancelSS = chkOnlyEsc_->isChecked();
    settings_.Sensitivity = trkSensitivity_->value();
    // Stores the selected item's count, not its caption.
    settings_.DiskCacheMaxCount = cmbCache_->currentData().toInt();
    settings_.DataPath = edtDataPath_->text();
    // saveAll runs after every field has been written, so it saves the new values; the base accept
    // then closes the dialog.
    actions_.saveAll();
    SettingsDialog::accept();
}

}  // namespace orvia
