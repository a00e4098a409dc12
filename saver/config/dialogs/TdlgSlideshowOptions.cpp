/*
 * Runs the Slideshow Options dialog: a checkable list of transition effects grouped under header
 * rows, a live preview that plays the current effect on two sample pictures, and a speed bar whose
 * value times kMsPerSpeedStep gives the transition duration. FormShow fills the controls from
 * TSettings on each show that Qt itself generates, and btnOKClick checks the selection and writes
 * the duration, selection string and enabled flag back before accepting. One repeating timer
 * drives the preview: a click or row change restarts it after a short delay, and each tick plays
 * the effect once and re-arms it for the effect's length plus a pause. The dialog derives from
 * QDialog directly and builds its own OK, Cancel and Help row.
 */
#include "saver/config/dialogs/TdlgSlideshowOptions.h"

#include "common/HelpTopics.h"
#include "platform/DialogService.h"
#include "saver/config/ConfigLog.h"
#include "saver/config/dialogs/TdlgSlideshowOptionsDelegate.h"
#include "saver/config/dialogs/TdlgSlideshowOptionsList.h"
#include "saver/run/ImageView.h"
#include "saver/run/TransitionIcons.h"
#include "saver/run/transitions/TransitionEffects.h"
#include "saver/settings/TSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The preview's fixed size; the list and its icons are also fixed in size.
constexpr QSize kPreviewSize{201, 185};
constexpr QSize kIconSize{48, 36};
constexpr QSize kListSize{330, 340};
// A click or row change waits this long before previewing, so stepping quickly through the list
// keeps restarting the wait instead of starting every effect.
constexpr int kClickDelayMs = 250;
// The preview's timer is set when the dialog opens; its first tick finds nothing clicked yet.
constexpr int kFirstTickMs = 2000;
// The pause after each preview run before the effect plays again.
constexpr int kPreviewPauseMs = 1500;
constexpr int kDurationBoxWidth = 64;
// The preview alternates between these two pictures, each looked up directly under programFolder_.
const char* const kSamplePictures[] = {"trans1.jpg", "trans2.jpg"};

const QString kSpeedHint = QStringLiteral(
    "The speed of the transition effect.  If you set a slow speed then transitions will take much "
    "longer than selecting a fast speed");
const QString kNothingSelected = QStringLiteral("You have not selected any transition effects.");

// The object name lets findChild and tests locate the label.
QLabel* namedLabel(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The icon comes from the current style's standard pixmaps.
QPushButton* namedButton(const QString& text, const char* name, QStyle::StandardPixmap glyph, QStyle* style) {
    auto* button = new QPushButton(style->standardIcon(glyph), text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// "Select All" and "Deselect All": blue underlined words that Tab reaches and Space presses.
QPushButton* linkButton(const QString& text, const char* name) {
    auto* link = new QPushButton(text);
    link->setObjectName(QString::fromLatin1(name));
    // Flat so no button frame is drawn; the style sheet below supplies the link look.
    link->setFlat(true);
    // Enter stays with OK wherever the focus is.
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: blue; text-decoration: underline; border: 1px solid transparent;"
                       " padding: 1px 2px; }"
                       "QPushButton:focus { border: 1px dotted palette(text); }"
                       "QPushButton:disabled { color: palette(mid); }"));
    return link;
}

}  // namespace

// The Tahoma 11-pixel font set on the dialog is inherited by every child control.
TdlgSlideshowOptions::TdlgSlideshowOptions(TSettings& settings, QString programFolder, QWidget* parent)
    : QDialog(parent), settings_(settings), programFolder_(std::move(programFolder)) {
    setWindowTitle(QStringLiteral("Slideshow Options"));
    QFont text(QStringLiteral("Tahoma"));
    text.setPixelSize(11);
    setFont(text);
    // A repeating timer: previewTimerTimer stops it first and re-arms it only when a preview
    // actually runs.
    previewTimer_ = new QTimer(this);
    previewTimer_->setObjectName(QStringLiteral("tmrPreview"));
    connect(previewTimer_, &QTimer::timeout, this, &TdlgSlideshowOptions::previewTimerTimer);
    // The preview runs only while the dialog is open.
    connect(this, &QDialog::finished, previewTimer_, &QTimer::stop);
    // fillTransitionList needs the list made by buildControls; every item stays unchecked until
    // FormShow.
    buildControls();
    fillTransitionList();
}

// Modal; returns true only when OK passed its check, which is the only case in which the settings
// change.
bool TdlgSlideshowOptions::Execute(TSettings& settings, const QString& programFolder, QWidget* parent) {
    TdlgSlideshowOptions dialog(settings, programFolder, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TdlgSlideshowOptions::buildControls() {
    auto* layout = new QVBoxLayout(this);
    // Fixed size: the layout's own.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    chkEnabled_ = new QCheckBox(QStringLiteral("Display transition effects"));
    chkEnabled_->setObjectName(QStringLiteral("chkEnabled"));
    chkEnabled_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // clicked fires only on user action, not on setChecked, so FormShow calls chkEnabledClick
    // itself.
    connect(chkEnabled_, &QCheckBox::clicked, this, &TdlgSlideshowOptions::chkEnabledClick);
    layout->addWidget(chkEnabled_);

    auto* columns = new QHBoxLayout;
    columns->addWidget(makeListColumn());
    columns->addWidget(makePreviewColumn(), 0, Qt::AlignTop);
    layout->addLayout(columns);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    layout->addWidget(makeButtonRow());
    // Down the list column first, then the speed bar.
    QWidget* const focusOrder[] = {chkEnabled_, cbxTransitions_, findChild<QWidget*>(QStringLiteral("lnkSelectAll")),
                                   findChild<QWidget*>(QStringLiteral("lnkDeselectAll")), trkSpeed_};
    // Chains each widget to the next: the first to the second, the second to the third, and so on.
    for (std::size_t index = 1; index < std::size(focusOrder); ++index) {
        setTabOrder(focusOrder[index - 1], focusOrder[index]);
    }
}

QWidget* TdlgSlideshowOptions::makeListColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* caption = namedLabel(QStringLiteral("Selected at random from:"), "lblSelectFrom");
    cbxTransitions_ = new QListWidget;
    cbxTransitions_->setObjectName(QStringLiteral("cbxTransitions"));
    // The delegate is parented to the list, which owns it.
    cbxTransitions_->setItemDelegate(new TdlgSlideshowOptionsDelegate(cbxTransitions_));
    cbxTransitions_->setIconSize(kIconSize);
    cbxTransitions_->setUniformItemSizes(true);
    cbxTransitions_->setFixedSize(kListSize);
    caption->setBuddy(cbxTransitions_);
    connect(cbxTransitions_, &QListWidget::itemClicked, this, &TdlgSlideshowOptions::cbxTransitionsClick);
    // Moving through the list with the keys previews as a click does.
    connect(cbxTransitions_, &QListWidget::currentRowChanged, this, &TdlgSlideshowOptions::cbxTransitionsClick);

    auto* links = new QHBoxLayout;
    QPushButton* selectAll = linkButton(QStringLiteral("Select All"), "lnkSelectAll");
    QPushButton* deselectAll = linkButton(QStringLiteral("Deselect All"), "lnkDeselectAll");
    connect(selectAll, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(deselectAll, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    links->addWidget(selectAll);
    links->addWidget(deselectAll);
    links->addStretch();

    layout->addWidget(caption);
    layout->addWidget(cbxTransitions_);
    layout->addLayout(links);
    // followers_ collects the widgets chkEnabledClick enables or disables together.
    followers_ << caption << cbxTransitions_ << selectAll << deselectAll;
    return column;
}

QWidget* TdlgSlideshowOptions::makePreviewColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* previewCaption = namedLabel(QStringLiteral("Transition Preview:"), "lblPreview");
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    iePreview_ = new ImageView;
    iePreview_->setObjectName(QStringLiteral("iePreview"));
    iePreview_->setFixedSize(kPreviewSize);
    iePreview_->setAutoShrink(true);
    iePreview_->setAutoStretch(true);
    iePreview_->setResampleFilter(ResampleFilter::Lanczos3);
    iePreview_->setBackground(QColor(64, 64, 64));
    frameLayout->addWidget(iePreview_);

    QLabel* speedCaption = namedLabel(QStringLiteral("Transition Speed:"), "lblSpeed");
    QLabel* fast = namedLabel(QStringLiteral("Fast"), "lblFast");
    QLabel* slow = namedLabel(QStringLiteral("Slow"), "lblSlow");
    trkSpeed_ = new QSlider(Qt::Horizontal);
    trkSpeed_->setObjectName(QStringLiteral("trkSpeed"));
    // Page Up or Page Down moves the speed bar by two positions.
    trkSpeed_->setRange(SlideshowOptionsList::kFastestSpeed, SlideshowOptionsList::kSlowestSpeed);
    trkSpeed_->setPageStep(2);
    trkSpeed_->setTickPosition(QSlider::TicksBelow);
    trkSpeed_->setToolTip(kSpeedHint);
    speedCaption->setBuddy(trkSpeed_);
    connect(trkSpeed_, &QSlider::valueChanged, this, &TdlgSlideshowOptions::trkSpeedChange);
    edtDuration_ = new QLineEdit;
    edtDuration_->setObjectName(QStringLiteral("edtDuration"));
    edtDuration_->setReadOnly(true);
    // Shows the duration only; with no focus, Tab skips it.
    edtDuration_->setFocusPolicy(Qt::NoFocus);
    edtDuration_->setFixedWidth(kDurationBoxWidth);
    edtDuration_->setAlignment(Qt::AlignCenter);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(fast);
    speedRow->addWidget(trkSpeed_, 1);
    speedRow->addWidget(slow);
    auto* durationRow = new QHBoxLayout;
    durationRow->addStretch();
    durationRow->addWidget(edtDuration_);
    durationRow->addStretch();

    layout->addWidget(previewCaption);
    layout->addWidget(frame);
    layout->addSpacing(12);
    layout->addWidget(speedCaption);
    layout->addLayout(speedRow);
    layout->addLayout(durationRow);
    // The preview is one of the followers: while it is disabled, previewTimerTimer returns without
    // playing anything.
    followers_ << previewCaption << iePreview_ << speedCaption << fast << slow << trkSpeed_ << edtDuration_;
    return column;
}

QWidget* TdlgSlideshowOptions::makeButtonRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* ok = namedButton(QStringLiteral("OK"), "btnOK", QStyle::SP_DialogOkButton, style());
    QPushButton* cancel = namedButton(QStringLiteral("Cancel"), "btnCancel", QStyle::SP_DialogCancelButton, style());
    QPushButton* help = namedButton(QStringLiteral("Help"), "btnHelp", QStyle::SP_DialogHelpButton, style());
    ok->setDefault(true);
    // OK goes through btnOKClick, which may refuse, rather than straight to accept.
    connect(ok, &QPushButton::clicked, this, &TdlgSlideshowOptions::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TdlgSlideshowOptions::btnHelpClick);
    layout->addStretch();
    layout->addWidget(ok);
    layout->addWidget(cancel);
    layout->addWidget(help);
    return row;
}

void TdlgSlideshowOptions::fillTransitionList() {
    TransitionIcons icons(programFolder_);
    for (const SlideshowOptionsList::Item& entry : SlideshowOptionsList::Items()) {
        auto* item = new QListWidgetItem(entry.text, cbxTransitions_);
        // Every row, headers included, stores its position; FormShow sets check states only where
        // it is 0 or more, while setAllChecked goes by the checkable flag.
        item->setData(TdlgSlideshowOptionsDelegate::kPositionRole, entry.position);
        if (entry.header) {
            // Header rows are enabled but neither selectable nor checkable, so they have no check
            // box.
            item->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        bool found = false;
        // Icon codes are the list position plus one, as are renderer codes in previewTimerTimer; a
        // missing icon leaves the item without one.
        const QImage& icon = icons.icon(TransitionIcons::ResourceOfCode(entry.position + 1), &found);
        if (found) {
            item->setIcon(QPixmap::fromImage(icon));
        }
    }
}

void TdlgSlideshowOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // Qt's own shows reload the settings, so restoring keeps unsaved edits.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TdlgSlideshowOptions::FormShow() {
    chkEnabled_->setChecked(settings_.TransEnabled);
    // setChecked does not emit clicked, so the followers are switched here directly.
    chkEnabledClick();
    for (int row = 0; row < cbxTransitions_->count(); ++row) {
        QListWidgetItem* item = cbxTransitions_->item(row);
        const int position = item->data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt();
        if (position >= 0) {
            const bool checked =
                SlideshowOptionsList::StartsChecked(settings_.TransEnabled, settings_.TransSelection, position);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    trkSpeed_->setValue(SlideshowOptionsList::SpeedPositionFor(settings_.TransDuration));
    // Called directly because setValue signals only when the bar's value changes.
    trkSpeedChange();
    previewTimer_->start(kFirstTickMs);
}

void TdlgSlideshowOptions::chkEnabledClick() {
    const bool enabled = chkEnabled_->isChecked();
    for (QWidget* follower : std::as_const(followers_)) {
        follower->setEnabled(enabled);
    }
    // Disabling also stops and clears the preview; after re-enabling, nothing plays until a click
    // or a row change restarts the timer.
    if (!enabled) {
        clearPreview();
    }
}

void TdlgSlideshowOptions::clearPreview() {
    iePreview_->transitionPlayer().stop();
    iePreview_->clear();
}

// Only checkable rows change; header rows are left alone.
void TdlgSlideshowOptions::setAllChecked(bool checked) {
    for (int row = 0; row < cbxTransitions_->count(); ++row) {
        QListWidgetItem* item = cbxTransitions_->item(row);
        if (item->flags().testFlag(Qt::ItemIsUserCheckable)) {
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TdlgSlideshowOptions::cbxTransitionsClick() {
    // Restarting a running timer resets its wait, so only the last of several quick clicks starts
    // a preview.
    previewTimer_->start(kClickDelayMs);
}

void TdlgSlideshowOptions::previewTimerTimer() {
    // Stopped first so that every early return leaves the preview idle until the next click.
    previewTimer_->stop();
    const int position = currentEffectPosition();
    // position is below 0 when no row is current or a header row is current.
    if (!iePreview_->isEnabled() || position < 0) {
        return;
    }
    const QString sample = programFolder_ + QString::fromLatin1(kSamplePictures[nextSample_]);
    QImage picture(sample);
    if (picture.isNull()) {
        // Without its pictures the preview stays empty and stops; the dialog goes on.
        qCWarning(lcMain) << "the transition preview cannot load" << sample;
        clearPreview();
        return;
    }
    // Flips between 0 and 1 only after a successful load, so a failed picture is tried again on
    // the next click.
    nextSample_ = 1 - nextSample_;
    // A bar value v gives v × kMsPerSpeedStep milliseconds, the same duration btnOKClick stores.
    const int durationMs = trkSpeed_->value() * SlideshowOptionsList::kMsPerSpeedStep;
    iePreview_->PrepareTransition();
    iePreview_->setImage(std::move(picture));
    // Each run gets a new number from previewRuns_.
    iePreview_->RunTransition(TransitionEffects::RendererFor(position + 1), durationMs, ++previewRuns_);
    // Re-armed for the effect's length plus the pause, so the effect repeats while its row stays
    // current, and a speed change takes effect from the next run.
    previewTimer_->start(durationMs + kPreviewPauseMs);
}

void TdlgSlideshowOptions::trkSpeedChange() {
    edtDuration_->setText(SlideshowOptionsList::DurationText(trkSpeed_->value()));
}

int TdlgSlideshowOptions::currentEffectPosition() const {
    const QListWidgetItem* item = cbxTransitions_->currentItem();
    // -1 when no row is current.
    return item ? item->data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt() : -1;
}

QString TdlgSlideshowOptions::selectionString() const {
    // A disabled dialog always yields an empty selection.
    if (!chkEnabled_->isChecked()) {
        return {};
    }
    QList<int> checked;
    for (int row = 0; row < cbxTransitions_->count(); ++row) {
        const QListWidgetItem* item = cbxTransitions_->item(row);
        if (item->checkState() == Qt::Checked) {
            // Positions of the checked rows, in list order.
            checked.append(item->data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt());
        }
    }
    return SlideshowOptionsList::SelectionString(checked);
}

void TdlgSlideshowOptions::btnOKClick() {
    const QString selection = selectionString();
    // With effects enabled, an empty selection keeps the dialog open with a note, and nothing is
    // stored.
    if (chkEnabled_->isChecked() && selection.isEmpty()) {
        ShowMessage(MessageIcon::Information, kNothingSelected, MessageButtons::OK, this);
        return;
    }
    // All three fields are written only after the check has passed.
    settings_.TransDuration = trkSpeed_->value() * SlideshowOptionsList::kMsPerSpeedStep;
    settings_.TransSelection = selection;
    settings_.TransEnabled = chkEnabled_->isChecked();
    accept();
}

void TdlgSlideshowOptions::btnHelpClick() {
    // Opens the slideshow options help topic found under the program folder.
    ShowHelpTopic(programFolder_, QString::fromLatin1(kHelpSlideshowOptionsTopic), this);
}

}  // namespace orvia
