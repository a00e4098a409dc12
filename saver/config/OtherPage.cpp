/*
 * Builds the "Other" tab page as two columns of group boxes and ties each control to a setting.
 * The constructor only creates and lays out widgets; bindTo registers, for each control, a way to
 * show the stored value and a way to apply it. Most go through SettingBindings' control overloads.
 * Lambda pairs handle values kept outside TSettings (tray icon, time-out), values that need
 * translating (random order, big-video limit) and the background preview, which only needs
 * refreshing. Controls that follow other controls are kept in step by signal connections, and four
 * signals pass user actions on to whoever owns the page.
 */
#include "saver/config/OtherPage.h"

#include "common/ScreenSaverSettings.h"
#include "platform/TrayAutorun.h"
#include "saver/config/TKHeaderPanel2.h"
#include "saver/config/SettingBindings.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/Slideshow.h"
#include "saver/run/SlideshowTiming.h"
#include "saver/settings/TSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The range of each caption line's size box.
constexpr int kSmallestCaptionSize = 5;
constexpr int kLargestCaptionSize = 44;
// Data value of the "Normal Size" video choice, also passed to bindTo's video-size binding.
constexpr int kNormalVideoZoom = 100;
// The big-video box's value before any settings are shown; bindTo replaces it only when a positive
// limit is stored.
constexpr int kFirstBigVideoSize = 20;

// Each entry carries its int as item data, and callers read currentData().toInt(), so the stored
// numbers need not match the list positions.
QComboBox* MakeChoices(const QList<std::pair<QString, int>>& choices, const QString& objectName) {
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    for (const auto& [text, value] : choices) {
        combo->addItem(text, value);
    }
    return combo;
}

QCheckBox* MakeBox(const QString& text, const QString& objectName) {
    auto* box = new QCheckBox(text);
    box->setObjectName(objectName);
    return box;
}

// The trailing stretch keeps the widgets packed to the left instead of spread across the row.
QHBoxLayout* Row(const QList<QWidget*>& widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
    }
    row->addStretch();
    return row;
}

}  // namespace

OtherPage::OtherPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TKHeaderPanel2(QStringLiteral("  Screen Saver Options")));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(makeSlideshowGroup());
    left->addWidget(makeCaptionGroup());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(makePhotoGroup());
    right->addWidget(makeVideoGroup());
    right->addWidget(makeBackgroundGroup());
    right->addWidget(makeWallpaperGroup());
    right->addStretch();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);
    // Runs after both caption lines exist, so each line's style controls start enabled or disabled
    // to match its first display choice.
    enableCaptionStyles();
}

QWidget* OtherPage::makeSlideshowGroup() {
    auto* group = new QGroupBox(QStringLiteral("Slideshow"));
    auto* layout = new QVBoxLayout(group);
    trkDelay_ = new QSlider(Qt::Horizontal);
    trkDelay_->setObjectName(QStringLiteral("trkDelay"));
    // Positions run from 0 to Slideshow::kLongestDelayPosition; DelayText turns a position into
    // the text beside the slider.
    trkDelay_->setRange(0, Slideshow::kLongestDelayPosition);
    trkDelay_->setTickPosition(QSlider::TicksBelow);
    // A click on the groove moves one position at a time.
    trkDelay_->setPageStep(1);
    lblDelay_ = new QLabel;
    lblDelay_->setMinimumWidth(60);
    // setValue from showDelay also reaches this handler when the value changes, so the label stays
    // current whichever side moved the slider.
    connect(trkDelay_, &QSlider::valueChanged, this, [this](int position) {
        showDelayText();
        emit delayChanged(position);
    });
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(new QLabel(QStringLiteral("Show each photo for:")));
    delayRow->addWidget(lblDelay_);
    layout->addLayout(delayRow);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(QStringLiteral("Short")));
    sliderRow->addWidget(trkDelay_, 1);
    sliderRow->addWidget(new QLabel(QStringLiteral("Long")));
    layout->addLayout(sliderRow);
    // The slider starts at 0 without emitting valueChanged, so the label is filled here once.
    showDelayText();
    chkRandom_ = MakeBox(QStringLiteral("Display photos in random order"), QStringLiteral("chkRandom"));
    chkToolbar_ = MakeBox(QStringLiteral("Display toolbar above the screen saver"), QStringLiteral("chkToolbar"));
    chkTrayIcon_ = MakeBox(QStringLiteral("Show Orvia icon in system tray"), QStringLiteral("chkTrayIcon"));
    chkTrayIcon_->setToolTip(QStringLiteral("Shows the Orvia icon now and at every logon; unticking removes it"));
    btnAdvanced_ = new QPushButton(QStringLiteral("Advanced..."));
    btnAdvanced_->setObjectName(QStringLiteral("btnAdvanced"));
    btnAdvanced_->setToolTip(QStringLiteral("Opens the advanced options of the screen saver and the file list"));
    // The casts give the initializer list a single element type.
    for (QWidget* box :
         {static_cast<QWidget*>(chkRandom_), static_cast<QWidget*>(chkToolbar_), static_cast<QWidget*>(chkTrayIcon_)}) {
        layout->addWidget(box);
    }
    spnTimeOut_ = new QSpinBox;
    spnTimeOut_->setObjectName(QStringLiteral("spnTimeOut"));
    spnTimeOut_->setRange(1, kLongestTimeOutMinutes);
    spnTimeOut_->setToolTip(
        QStringLiteral("The screen saver starts when you have not used the mouse or the keyboard "
                       "for this long"));
    layout->addLayout(Row(
        {new QLabel(QStringLiteral("Start after")), spnTimeOut_, new QLabel(QStringLiteral("minutes of inactivity"))}));
    layout->addLayout(Row({btnAdvanced_}));
    return group;
}

QWidget* OtherPage::makeCaptionGroup() {
    auto* group = new QGroupBox(QStringLiteral("Captions"));
    auto* grid = new QGridLayout(group);
    // Each line takes three grid rows (display, font, style), so the top line uses rows 0 to 2 and
    // the bottom line starts at row 3.
    addCaptionLine(*grid, 0, QStringLiteral("Top:"), QStringLiteral("Top"), top_);
    addCaptionLine(*grid, 3, QStringLiteral("Bottom:"), QStringLiteral("Bottom"), bottom_);
    // Column 2 holds the choices and buttons and takes any spare width.
    grid->setColumnStretch(2, 1);
    return group;
}

void OtherPage::addCaptionLine(QGridLayout& grid, int row, const QString& title, const QString& namePrefix,
                               CaptionLine& line) {
    // The object names are built from namePrefix, so "Top" gives names such as "cmbTopDisplay" and
    // "btnTopFont".
    line.display = MakeChoices({{QStringLiteral("Nothing"), 0},
                                {QStringLiteral("Filename"), 1},
                                {QStringLiteral("Date"), 2},
                                {QStringLiteral("Filename and Date"), 3},
                                {QStringLiteral("Description"), 4},
                                {QStringLiteral("Camera Fields"), 5},
                                {QStringLiteral("Folder and Filename"), 6}},
                               QStringLiteral("cmb%1Display").arg(namePrefix));
    // Showing settings that change the choice also fires this, so the style controls follow stored
    // values as well as user picks.
    connect(line.display, &QComboBox::currentIndexChanged, this, [this] {
        enableCaptionStyles();
        emit captionChoiceChanged();
    });
    line.font = new FontButton;
    line.font->setObjectName(QStringLiteral("btn%1Font").arg(namePrefix));
    line.colour = new ColorButton;
    line.colour->setObjectName(QStringLiteral("btn%1Colour").arg(namePrefix));
    line.size = new QSpinBox;
    line.size->setObjectName(QStringLiteral("spn%1Size").arg(namePrefix));
    line.size->setRange(kSmallestCaptionSize, kLargestCaptionSize);
    line.bold = MakeBox(QStringLiteral("Bold"), QStringLiteral("chk%1Bold").arg(namePrefix));
    auto* fontLabel = new QLabel(QStringLiteral("Font:"));
    auto* styleLabel = new QLabel(QStringLiteral("Style:"));
    // The labels are listed with the controls so they grey out along with them.
    line.styleControls = {fontLabel, line.font, styleLabel, line.colour, line.size, line.bold};

    auto* heading = new QLabel(title);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grid.addWidget(heading, row, 0);
    grid.addWidget(new QLabel(QStringLiteral("Display:")), row, 1);
    grid.addWidget(line.display, row, 2);
    grid.addWidget(fontLabel, row + 1, 1);
    grid.addWidget(line.font, row + 1, 2);
    grid.addWidget(styleLabel, row + 2, 1);
    grid.addLayout(Row({line.colour, line.size, line.bold}), row + 2, 2);
}

QWidget* OtherPage::makePhotoGroup() {
    auto* group = new QGroupBox(QStringLiteral("Photos"));
    auto* layout = new QVBoxLayout(group);
    chkImageStretch_ =
        MakeBox(QStringLiteral("Stretch small photos to full screen size"), QStringLiteral("chkImageStretch"));
    chkRotation_ =
        MakeBox(QStringLiteral("Show digital camera photos with correct rotation"), QStringLiteral("chkRotation"));
    cmbQuality_ =
        MakeChoices({{QStringLiteral("Lowest"), 0}, {QStringLiteral("Normal"), 1}, {QStringLiteral("Highest"), 2}},
                    QStringLiteral("cmbQuality"));
    layout->addWidget(chkImageStretch_);
    layout->addWidget(chkRotation_);
    layout->addLayout(Row({new QLabel(QStringLiteral("Photo Display Quality:")), cmbQuality_}));
    return group;
}

QWidget* OtherPage::makeVideoGroup() {
    auto* group = new QGroupBox(QStringLiteral("Videos"));
    auto* layout = new QVBoxLayout(group);
    chkVideoStretch_ = MakeBox(QStringLiteral("Stretch videos to full screen size"), QStringLiteral("chkVideoStretch"));
    chkSkipBigVideos_ =
        MakeBox(QStringLiteral("Skip playback of videos larger than"), QStringLiteral("chkSkipBigVideos"));
    spnBigVideoSize_ = new QSpinBox;
    spnBigVideoSize_->setObjectName(QStringLiteral("spnBigVideoSize"));
    spnBigVideoSize_->setRange(1, 10000);
    spnBigVideoSize_->setValue(kFirstBigVideoSize);
    // Starts disabled to match the unticked box; the toggled connection below then keeps it in
    // step, including when bindTo ticks the box.
    spnBigVideoSize_->setEnabled(false);
    connect(chkSkipBigVideos_, &QCheckBox::toggled, spnBigVideoSize_, &QSpinBox::setEnabled);
    cmbVideoSize_ = MakeChoices({{QStringLiteral("Half Size"), 50},
                                 {QStringLiteral("Normal Size"), kNormalVideoZoom},
                                 {QStringLiteral("Double Size"), 200}},
                                QStringLiteral("cmbVideoSize"));
    layout->addWidget(chkVideoStretch_);
    layout->addLayout(Row({chkSkipBigVideos_, spnBigVideoSize_, new QLabel(QStringLiteral("MB"))}));
    layout->addLayout(Row({new QLabel(QStringLiteral("Default Video Size:")), cmbVideoSize_}));
    return group;
}

QWidget* OtherPage::makeBackgroundGroup() {
    auto* group = new QGroupBox(QStringLiteral("Background Colors"));
    auto* layout = new QHBoxLayout(group);
    btnBackTop_ = new ColorButton;
    btnBackTop_->setObjectName(QStringLiteral("btnBackTop"));
    btnBackBottom_ = new ColorButton;
    btnBackBottom_->setObjectName(QStringLiteral("btnBackBottom"));
    backgroundPreview_ = new QLabel;
    backgroundPreview_->setObjectName(QStringLiteral("backgroundPreview"));
    backgroundPreview_->setFixedSize(60, 40);
    // Either colour change repaints the gradient preview at once, before anything is applied.
    for (ColorButton* button : {btnBackTop_, btnBackBottom_}) {
        connect(button, &ColorButton::colorChanged, this, &OtherPage::updateBackgroundPreview);
    }
    auto* buttons = new QGridLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Top:")), 0, 0);
    buttons->addWidget(btnBackTop_, 0, 1);
    buttons->addWidget(new QLabel(QStringLiteral("Bottom:")), 1, 0);
    buttons->addWidget(btnBackBottom_, 1, 1);
    layout->addLayout(buttons);
    layout->addWidget(backgroundPreview_);
    layout->addStretch();
    return group;
}

QWidget* OtherPage::makeWallpaperGroup() {
    auto* group = new QGroupBox(QStringLiteral("Wallpaper"));
    auto* layout = new QVBoxLayout(group);
    chkRandomWallpaper_ = MakeBox(QStringLiteral("Set random desktop wallpaper when screen saver starts"),
                                  QStringLiteral("chkRandomWallpaper"));
    cmbWallpaperStyle_ =
        MakeChoices({{QStringLiteral("Tile"), 0}, {QStringLiteral("Center"), 1}, {QStringLiteral("Stretch"), 2}},
                    QStringLiteral("cmbWallpaperStyle"));
    auto* changeNow = new QPushButton(QStringLiteral("Change Wallpaper Now"));
    changeNow->setObjectName(QStringLiteral("btnChangeWallpaper"));
    changeNow->setToolTip(QStringLiteral("Sets a random picture of your files as the desktop wallpaper now"));
    // Sends the style currently chosen on the page, even when it has not been applied yet.
    connect(changeNow, &QPushButton::clicked, this,
            [this] { emit changeWallpaperRequested(cmbWallpaperStyle_->currentData().toInt()); });
    layout->addWidget(chkRandomWallpaper_);
    layout->addLayout(Row({new QLabel(QStringLiteral("Wallpaper Style:")), cmbWallpaperStyle_, changeNow}));
    return group;
}

void OtherPage::bindTo(SettingBindings& bindings, TSettings& settings) {
    bindings.bind(*trkDelay_, settings.SlideshowDelay);
    // Only the value 2 shows as ticked, and applying writes 2 or 0, so a stored 1 shows unticked
    // and is written back as 0.
    bindings.bind([this, &settings] { chkRandom_->setChecked(settings.SlideshowDirection == 2); },
                  [this, &settings] { settings.SlideshowDirection = chkRandom_->isChecked() ? 2 : 0; });
    bindings.bind(*chkToolbar_, settings.SSToolButton);
    // Shows whether TrayAutorun is set now. Applying changes nothing itself; it only reports the
    // box's state through trayIconApplied.
    bindings.bind([this] { chkTrayIcon_->setChecked(TrayAutorun::IsSet()); },
                  [this] { emit trayIconApplied(chkTrayIcon_->isChecked()); });
    // The time-out is stored in seconds; one that is no whole number of minutes stays as it is
    // unless the minutes are changed.
    bindings.bind(
        [this] {
            // Rounds up to whole minutes: 90 seconds gives (90 + 59) / 60 = 2. A stored 0 gives 0,
            // which the box's range of 1 to kLongestTimeOutMinutes shows as 1; as that differs
            // from shownTimeOutMinutes_, applying then stores 60 seconds.
            shownTimeOutMinutes_ = (ScreenSaverSettings::TimeOutSeconds() + 59) / 60;
            spnTimeOut_->setValue(shownTimeOutMinutes_);
        },
        [this] {
            // Compares with the minutes last shown, so a stored 90 seconds shown as 2 is left
            // alone unless the user picks another number.
            if (spnTimeOut_->value() != shownTimeOutMinutes_) {
                ScreenSaverSettings::SetTimeOutSeconds(spnTimeOut_->value() * 60);
                // Records the applied value so a second apply without changes writes nothing.
                shownTimeOutMinutes_ = spnTimeOut_->value();
            }
        });
    bindCaptionLine(bindings, top_, settings.SSTopTextDisplayText, settings.SSTopTextFontName,
                    settings.SSTopTextFontColor, settings.SSTopTextFontSize, settings.SSTopTextFontBold);
    bindCaptionLine(bindings, bottom_, settings.SSBottomTextDisplayText, settings.SSBottomTextFontName,
                    settings.SSBottomTextFontColor, settings.SSBottomTextFontSize, settings.SSBottomTextFontBold);
    bindings.bind(*chkImageStretch_, settings.ImageStretch);
    bindings.bind(*chkRotation_, settings.AutoAdjustOrientation);
    bindings.bind(*cmbQuality_, settings.ImageZoomQuality, 1);
    bindings.bind(*chkVideoStretch_, settings.VideoStretch);
    // The number box keeps its last value while the limit is off, ready for the next tick.
    bindings.bind(
        [this, &settings] {
            // Any positive size means the limit is on. Zero or a negative value shows the box
            // unticked, and applying then writes 0.
            chkSkipBigVideos_->setChecked(settings.LaunchBigMMSize > 0);
            if (settings.LaunchBigMMSize > 0) {
                spnBigVideoSize_->setValue(settings.LaunchBigMMSize);
            }
        },
        [this, &settings] {
            // Unticked stores 0 whatever number the box holds.
            settings.LaunchBigMMSize = chkSkipBigVideos_->isChecked() ? spnBigVideoSize_->value() : 0;
        });
    bindings.bind(*cmbVideoSize_, settings.DefaultVideoZoom, kNormalVideoZoom);
    bindings.bind(*btnBackTop_, settings.BackgroundColour);
    bindings.bind(*btnBackBottom_, settings.BackgroundColour2);
    // Registered after the two colour buttons: the show step repaints the preview from their
    // colours, and there is nothing to apply.
    bindings.bind([this] { updateBackgroundPreview(); }, [] {});
    bindings.bind(*chkRandomWallpaper_, settings.RandomWallpaper);
    bindings.bind(*cmbWallpaperStyle_, settings.WallpaperStyle, 0);
}

// The same helper serves both lines; each of the line's five controls is tied to the matching
// settings field passed in by reference.
void OtherPage::bindCaptionLine(SettingBindings& bindings, CaptionLine& line, int& display, QString& font,
                                TColor& colour, int& size, bool& bold) {
    bindings.bind(*line.display, display, ccNothing);
    bindings.bind(*line.font, font);
    bindings.bind(*line.colour, colour);
    bindings.bind(*line.size, size);
    bindings.bind(*line.bold, bold);
}

void OtherPage::setTrayIconShown(bool shown) {
    chkTrayIcon_->setChecked(shown);
}

// Setting the slider runs its valueChanged handler, so the delay label is refreshed as well.
void OtherPage::showDelay(int position) {
    trkDelay_->setValue(position);
}

bool OtherPage::descriptionShown() const {
    // Reads both lines' live choices, so the answer reflects unapplied changes on the page.
    return CaptionsShowDescription(topCaption(), bottomCaption());
}

int OtherPage::topCaption() const {
    // Returns the choice's data value (0 to 6 as listed in addCaptionLine), not its list position.
    return top_.display->currentData().toInt();
}

int OtherPage::bottomCaption() const {
    return bottom_.display->currentData().toInt();
}

void OtherPage::enableCaptionStyles() {
    for (const CaptionLine* line : {&top_, &bottom_}) {
        // Compares with ccNothing, not with list position 0.
        const bool shown = line->display->currentData().toInt() != ccNothing;
        for (QWidget* control : line->styleControls) {
            control->setEnabled(shown);
        }
    }
}

void OtherPage::showDelayText() {
    lblDelay_->setText(DelayText(trkDelay_->value()));
}

void OtherPage::updateBackgroundPreview() {
    // name() gives "#rrggbb", which the style sheet accepts.
    const QString top = ColorToQColor(btnBackTop_->color()).name();
    const QString bottom = ColorToQColor(btnBackBottom_->color()).name();
    // A vertical gradient from the top colour at y1:0 to the bottom colour at y2:1.
    backgroundPreview_->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);").arg(top, bottom));
}

}  // namespace orvia
