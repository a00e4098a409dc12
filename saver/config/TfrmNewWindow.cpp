/*
 * Shows one file (picture, text, document or sound/video) in a separate window with its own
 * toolbar. The constructor builds the toolbar and the image view and sizes the window from the
 * shared size record. The first show queues FormShow, which applies the engine's background and
 * zoom quality and calls LoadFile. LoadFile enables the commands for the file's kind, shows the
 * file through TfrmNewWindowDisplay, then either ties the toolbar to the media panel or closes the
 * window. The flags creating_ and loading_ hold off resizes, zooms and closes while the file is
 * read, and followingPanel_ keeps the panel's own updates from being sent back to it as commands.
 */
#include "saver/config/TfrmNewWindow.h"

#include "common/ColorNames.h"
#include "platform/DialogService.h"
#include "saver/config/ConfigLog.h"
#include "saver/config/TfrmNewWindowCommands.h"
#include "saver/config/TfrmNewWindowDisplay.h"
#include "saver/config/TfrmNewWindowGlyphs.h"
#include "saver/config/TfrmNewWindowSize.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/BookmarkChooser.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/DocumentView.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/TfrmExFormats.h"
#include "saver/settings/TSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Placeholder background for the view; FormShow replaces it with the colours from the settings.
const QColor kNavy(0, 0, 128);
// The floor for the window's size, set again whenever holdSize releases the window.
constexpr QSize kSmallestWindow{240, 160};
constexpr int kToolbarSpacing = 4;

QString CaptionFor(const TFileRecord& file) {
    return QStringLiteral("Orvia - ") + file.Filename;
}

// Case-insensitive match. An empty first name never matches, so a main panel with no file is never
// taken for this file.
bool SameFile(const QString& one, const QString& other) {
    return !one.isEmpty() && one.compare(other, Qt::CaseInsensitive) == 0;
}

// The frame has no parent here; the layout it is added to takes ownership.
QFrame* Separator() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

TfrmNewWindow::TfrmNewWindow(SlideshowEngine& engine, const QString& programFolder, TfrmNewWindowSize& sharedSize,
                             const TFileRecord& file)
    : engine_(engine), sharedSize_(sharedSize), file_(file) {
    setObjectName(QStringLiteral("frmNewWindow"));
    // Closing the window also deletes this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CaptionFor(file_));
    setMinimumSize(kSmallestWindow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());
    MainPanel_ = new QWidget;
    MainPanel_->setObjectName(QStringLiteral("MainPanel"));
    auto* panelLayout = new QVBoxLayout(MainPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    ieNewImage_ = new ImageView;
    ieNewImage_->setMouseScrolling(true);
    ieNewImage_->setObjectName(QStringLiteral("ieNewImage"));
    ieNewImage_->setBackground(kNavy);
    ieNewImage_->setResampleFilter(ResampleFilter::Lanczos3);
    // Lets eventFilter hear the view's resizes, so the display can be laid out again.
    ieNewImage_->installEventFilter(this);
    panelLayout->addWidget(ieNewImage_);
    layout->addWidget(MainPanel_, 1);
    // Created after the view it draws into; the destructor resets it before the view is destroyed.
    display_ = std::make_unique<TfrmNewWindowDisplay>(engine_, *ieNewImage_, programFolder);

    // Starts at the first size, then takes the remembered size clipped to the primary screen's
    // free area. For example, 2000x1200 remembered on a 1920x1040 area becomes 1920x1040.
    resize(TfrmNewWindowSize::kFirstSize);
    if (const std::optional<QSize> remembered = sharedSize_.sizeToApply()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        resize(screen ? remembered->boundedTo(screen->availableSize()) : *remembered);
    }
}

// The panels of the file display go before the view they stand in, and no longer report
// to the toolbar meanwhile.
TfrmNewWindow::~TfrmNewWindow() {
    // Cut first so that signals raised while the panels are torn down never reach this
    // half-destroyed window's toolbar.
    if (followedPanel_) {
        followedPanel_->disconnect(this);
    }
    display_.reset();
}

// Can be null, and every caller here checks for that.
TMMDisplay2* TfrmNewWindow::MMPanel() const {
    return display_->mediaPanel();
}

QWidget* TfrmNewWindow::RTFPanel() const {
    TfrmExFormats* panels = display_->exFormats();
    // Null when the display has no extra-format panels.
    return panels ? panels->textPanel() : nullptr;
}

// The hint serves as both text and tooltip. Adding the action to the window makes its shortcut
// work while this window is active.
QAction* TfrmNewWindow::addCommand(const QString& name, const QString& hint, const QIcon& icon, bool checkable) {
    auto* action = new QAction(icon, hint, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setCheckable(checkable);
    addAction(action);
    return action;
}

QToolButton* TfrmNewWindow::toolButton(QAction* action, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // The button shows only an icon, so the tooltip gives it a name for accessibility tools.
    button->setAccessibleName(action->toolTip());
    return button;
}

QWidget* TfrmNewWindow::buildToolbar() {
    // Glyphs are drawn in the palette's button-text colour so they match the theme.
    const QColor ink = palette().color(QPalette::ButtonText);
    using Glyph = TfrmNewWindowGlyphs::Glyph;
    const auto glyph = [&ink](Glyph kind) { return TfrmNewWindowGlyphs::icon(kind, ink); };
    const auto standard = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };

    actZoomIn_ = addCommand("actZoomIn", "Zoom In [+]", glyph(Glyph::ZoomIn), false);
    actZoomOut_ = addCommand("actZoomOut", "Zoom Out [-]", glyph(Glyph::ZoomOut), false);
    actRewind_ = addCommand("actRewind", "Rewinds the multimedia file", standard(QStyle::SP_MediaSeekBackward), false);
    actFF_ = addCommand("actFF", "Advances the multimedia file", standard(QStyle::SP_MediaSeekForward), false);
    actPlay_ = addCommand("actPlay", "Play the multimedia file", standard(QStyle::SP_MediaPlay), true);
    actPause_ = addCommand("actPause", "Pause the multimedia file", standard(QStyle::SP_MediaPause), true);
    actStop_ = addCommand("actStop", "Stop playback of the multimedia file", standard(QStyle::SP_MediaStop), true);
    actLoop_ = addCommand("actLoop", "Recommence playback of the multimedia file when it ends",
                          standard(QStyle::SP_BrowserReload), true);
    actWrapText_ = addCommand("actWrapText", "Wraps long lines to the display width", glyph(Glyph::Wrap), true);
    // Wrapping starts on; LoadFile may copy the state of the preview's text box instead.
    actWrapText_->setChecked(true);
    actBookmark_ =
        addCommand("actBookmark", "Add this file to your current Favorites List", glyph(Glyph::Bookmark), false);
    actBookmark_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    actClose_ = addCommand("actClose", "Closes this Window [F4]", standard(QStyle::SP_TitleBarCloseButton), false);
    actClose_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));

    connect(actZoomIn_, &QAction::triggered, this, [this] { zoomStep(true); });
    connect(actZoomOut_, &QAction::triggered, this, [this] { zoomStep(false); });
    connect(actRewind_, &QAction::triggered, this, [this] {
        if (TMMDisplay2* panel = MMPanel()) {
            panel->SkipBack();
        }
    });
    connect(actFF_, &QAction::triggered, this, [this] {
        if (TMMDisplay2* panel = MMPanel()) {
            panel->SkipForward();
        }
    });
    connect(actPlay_, &QAction::triggered, this, &TfrmNewWindow::actPlayExecute);
    connect(actPause_, &QAction::triggered, this, &TfrmNewWindow::actPauseExecute);
    connect(actStop_, &QAction::triggered, this, &TfrmNewWindow::actStopExecute);
    // Applied on toggle when a panel exists; afterShowing applies the state again once the panel
    // is there.
    connect(actLoop_, &QAction::toggled, this, [this](bool loop) {
        if (TMMDisplay2* panel = MMPanel()) {
            panel->setLoop(loop);
        }
    });
    connect(actWrapText_, &QAction::toggled, this, &TfrmNewWindow::actWrapTextExecute);
    connect(actBookmark_, &QAction::triggered, this, &TfrmNewWindow::actBookmarkExecute);
    // Closing goes through closeEvent, which refuses while loading_ is set.
    connect(actClose_, &QAction::triggered, this, &QWidget::close);

    pnlToolbar_ = new QWidget;
    pnlToolbar_->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar_->setFixedHeight(kToolbarHeight);
    auto* bar = new QHBoxLayout(pnlToolbar_);
    bar->setContentsMargins(kToolbarSpacing, 0, kToolbarSpacing, 0);
    bar->setSpacing(kToolbarSpacing);
    bar->addWidget(toolButton(actZoomIn_, "btnzoomin"));
    bar->addWidget(toolButton(actZoomOut_, "btnzoomout"));
    lblZoom_ = new QLabel;
    lblZoom_->setObjectName(QStringLiteral("lblZoom"));
    // Sized for the widest label expected, so the toolbar does not shift as the zoom changes.
    lblZoom_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Zoom: 1600%")));
    bar->addWidget(lblZoom_);
    bar->addWidget(Separator());
    bar->addWidget(toolButton(actRewind_, "btnRewind"));
    bar->addWidget(toolButton(actPlay_, "btnplay"));
    bar->addWidget(toolButton(actPause_, "btnpause"));
    bar->addWidget(toolButton(actStop_, "btnstopmm"));
    bar->addWidget(toolButton(actFF_, "btnFastForward"));
    btnMMLoop_ = toolButton(actLoop_, "btnMMLoop");
    bar->addWidget(btnMMLoop_);
    trkIcon_ = new QLabel;
    trkIcon_->setPixmap(glyph(Glyph::Position).pixmap(16, 16));
    bar->addWidget(trkIcon_);
    trkmm_ = new QSlider(Qt::Horizontal);
    trkmm_->setObjectName(QStringLiteral("trkmm"));
    // A placeholder range until MMPanelPositionChanged sets the maximum to the media length.
    trkmm_->setRange(0, 100);
    trkmm_->setTickPosition(QSlider::TicksBelow);
    trkmm_->setToolTip(QStringLiteral("The playing position; drag it to move through the file"));
    // valueChanged also fires on setValue from code; trkmmChange tells those apart by
    // followingPanel_.
    connect(trkmm_, &QSlider::valueChanged, this, &TfrmNewWindow::trkmmChange);
    bar->addWidget(trkmm_, 1);
    // The stretch pushes the last group of buttons to the right edge.
    bar->addStretch();
    // The close button keeps to the right edge with the bookmark and wrap buttons beside it.
    bar->addWidget(toolButton(actWrapText_, "btnWrap"));
    BtnBookmark_ = toolButton(actBookmark_, "BtnBookmark");
    bar->addWidget(BtnBookmark_);
    bar->addWidget(toolButton(actClose_, "btnclose"));
    return pnlToolbar_;
}

void TfrmNewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only on the first show. A zero-delay timer runs FormShow after the show has been processed.
    if (creating_) {
        // Started once the window is on screen, so that the file is read at the view's real size.
        QTimer::singleShot(0, this, &TfrmNewWindow::FormShow);
    }
}

void TfrmNewWindow::FormShow() {
    // Guards against a second run. creating_ is cleared whether or not the load succeeded, and
    // started is emitted either way.
    if (!creating_) {
        return;
    }
    const TSettings& settings = engine_.settings();
    try {
        FilePresenter::setzoomproperties(*ieNewImage_, settings.ImageZoomQuality);
        std::optional<QColor> gradientTo;
        // A second colour of 0 is taken here as "no gradient".
        if (settings.BackgroundColour2 != 0) {
            gradientTo = ColorToQColor(settings.BackgroundColour2);
        }
        ieNewImage_->setBackground(ColorToQColor(settings.BackgroundColour), gradientTo);
        setCaptionToFile();
        LoadFile();
    } catch (const std::exception& error) {
        qCWarning(lcMain) << "starting the viewer of" << file_.FullName << error.what();
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error displaying new window!"), MessageButtons::OK, this);
        // Cleared so that the window can still be closed after a failure.
        loading_ = false;
    }
    creating_ = false;
    emit started();
}

void TfrmNewWindow::LoadFile() {
    // No file: the window closes on the next turn of the event loop. loading_ is cleared first so
    // that closeEvent accepts.
    if (file_.Filename.isEmpty()) {
        loading_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    enableCommands();
    const TfrmExFormats* mainPanels = engine_.filePresenter().exFormats();
    // The preview's text box says how texts are read; a font sample there never wraps.
    if (file_.Kind == mkText && mainPanels && mainPanels->textPanelTag() != TfrmExFormats::kFontPanelTag) {
        actWrapText_->setChecked(mainPanels->textPanel()->lineWrapMode() != QTextEdit::NoWrap);
    }
    const bool shown = showFile();
    // Cleared before the queued close below, which closeEvent would otherwise refuse.
    loading_ = false;
    setCaptionToFile();
    if (shown) {
        afterShowing();
    } else {
        // showFile has already reported the failure; the window just closes.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfrmNewWindow::enableCommands() {
    // Which commands apply depends on both the file's kind and the settings' display mode.
    const TfrmNewWindowCommands commands = TfrmNewWindowCommands::of(file_.Kind, engine_.settings().Mode);
    actZoomIn_->setEnabled(commands.zoom);
    actZoomOut_->setEnabled(commands.zoom);
    lblZoom_->setVisible(commands.zoom);
    actWrapText_->setEnabled(commands.wrap);
    for (QAction* action : {actRewind_, actFF_, actPlay_, actPause_, actStop_, actLoop_}) {
        action->setEnabled(commands.media);
    }
    // The loop button hides with the other media commands.
    btnMMLoop_->setVisible(actLoop_->isEnabled());
    trkmm_->setVisible(commands.media);
    trkIcon_->setVisible(commands.media);
    actBookmark_->setEnabled(commands.bookmark);
    BtnBookmark_->setVisible(commands.bookmark);
}

// The picture reader's progress shows in the caption, and the window stays responsive
// meanwhile; whoever listened to the progress before still hears it.
bool TfrmNewWindow::showFile() {
    TIEFunctions& images = engine_.IEFunc();
    // The earlier handler is saved, called by the new one, and put back after the read.
    // processEvents lets the caption repaint. Events handled during the read see loading_ set, so
    // zooms, relayouts and closes are refused.
    const std::function<void(int)> earlier = images.OnProgress;
    images.OnProgress = [this, earlier](int percent) {
        if (earlier) {
            earlier(percent);
        }
        setWindowTitle(QStringLiteral("Loading: %1%").arg(percent));
        QApplication::processEvents();
    };
    // Pins the window's size for the read. Resizes are also ignored then because loading_ is set.
    holdSize(true);
    QString problem;
    const bool shown = display_->show(file_, problem);
    holdSize(false);
    // Put back on failure as well.
    images.OnProgress = earlier;
    if (!shown) {
        QString text = QStringLiteral("Error loading file into new window.\n\n") + file_.FullName;
        if (!problem.isEmpty()) {
            text += QStringLiteral("\n\n") + problem;
        }
        ShowMessage(MessageIcon::Warning, text, MessageButtons::OK, this);
    }
    return shown;
}

// The file is on screen: the text wraps as the toolbar says, the panel loops as it says,
// and the toolbar follows a playing sound or video from now on.
void TfrmNewWindow::afterShowing() {
    if (TfrmExFormats* panels = display_->exFormats()) {
        // A web document that fails later, asynchronously, is reported and the window closes.
        connect(panels->ShowWeb(), &DocumentView::loadFailed, this, [this] {
            ShowMessage(MessageIcon::Warning,
                        QStringLiteral("Error loading file into new window.\n\n") + file_.FullName, MessageButtons::OK,
                        this);
            close();
        });
    }
    if (file_.Kind == mkText) {
        // Applies the toolbar's wrap state to the text box now that it exists.
        actWrapTextExecute(actWrapText_->isChecked());
    }
    if (TMMDisplay2* panel = MMPanel()) {
        panel->setLoop(actLoop_->isChecked());
    }
    // Connects to the panel, then brings the buttons, slider and zoom label into line with its
    // current state.
    followMediaPanel();
    MMPanelStatusChanged();
    showZoom();
}

// The window keeps its size while a file is read into it.
void TfrmNewWindow::holdSize(bool held) {
    if (held) {
        // A fixed size pins both the minimum and the maximum; the release below restores
        // kSmallestWindow and an unlimited maximum.
        setFixedSize(size());
    } else {
        setMinimumSize(kSmallestWindow);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TfrmNewWindow::setCaptionToFile() {
    setWindowTitle(CaptionFor(file_));
}

bool TfrmNewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ieNewImage_ && event->type() == QEvent::Resize) {
        MainPanelResize();
    }
    // The event always passes on; the filter only watches.
    return QWidget::eventFilter(watched, event);
}

void TfrmNewWindow::MainPanelResize() {
    // Skipped while the window is created or loading, because the file is not laid out yet.
    if (creating_ || loading_) {
        return;
    }
    display_->relayout();
    showZoom();
}

void TfrmNewWindow::zoomStep(bool zoomIn) {
    // The key path calls this directly, so a disabled zoom command has to be checked for here.
    if (loading_ || !actZoomIn_->isEnabled()) {
        return;
    }
    display_->presenter().ZoomInOut(zoomIn);
    showZoom();
}

void TfrmNewWindow::showZoom() {
    const TMMDisplay2* panel = MMPanel();
    // A video's zoom comes from the media panel. Anything else uses the view's zoom cut to a whole
    // number, so 66.7 shows as "Zoom: 66%".
    const int percent = file_.Kind == mkVideo && panel ? panel->EffectiveZoom() : int(ieNewImage_->zoom());
    lblZoom_->setText(QStringLiteral("Zoom: %1%").arg(percent));
}

void TfrmNewWindow::keyReleaseEvent(QKeyEvent* event) {
    // Acts on key release; other keys go on to the base class.
    switch (event->key()) {
    case Qt::Key_Plus: zoomStep(true); break;
    case Qt::Key_Minus: zoomStep(false); break;
    default: QWidget::keyReleaseEvent(event); return;
    }
    event->accept();
}

void TfrmNewWindow::closeEvent(QCloseEvent* event) {
    // The size is recorded even when the close is refused.
    sharedSize_.windowClosedAt(size());
    if (loading_) {
        // Closing while a file is read only beeps.
        Beep();
        event->ignore();
        return;
    }
    event->accept();
}

void TfrmNewWindow::followMediaPanel() {
    TMMDisplay2* panel = MMPanel();
    // A panel already followed is not connected twice; a new panel from the display gets its own
    // connections.
    if (!panel || panel == followedPanel_) {
        return;
    }
    followedPanel_ = panel;
    connect(panel, &TMMDisplay2::OnStatusChanged, this, &TfrmNewWindow::MMPanelStatusChanged);
    connect(panel, &TMMDisplay2::OnPositionChanged, this, &TfrmNewWindow::MMPanelPositionChanged);
    // The end of a track repaints the panel.
    connect(panel, &TMMDisplay2::OnTrackEnded, panel, qOverload<>(&QWidget::update));
}

void TfrmNewWindow::MMPanelStatusChanged() {
    const TMMDisplay2* panel = MMPanel();
    const TMMDisplay2::DeviceMode mode = panel ? panel->mode() : TMMDisplay2::DeviceMode::NotReady;
    // Raised so that the slider reset below does not seek the panel.
    followingPanel_ = true;
    actPlay_->setChecked(mode == TMMDisplay2::DeviceMode::Playing);
    actPause_->setChecked(mode == TMMDisplay2::DeviceMode::Paused);
    actStop_->setChecked(mode == TMMDisplay2::DeviceMode::Stopped);
    // Stopped puts the slider back to the start without seeking.
    if (mode == TMMDisplay2::DeviceMode::Stopped) {
        trkmm_->setValue(0);
    }
    followingPanel_ = false;
}

void TfrmNewWindow::MMPanelPositionChanged() {
    const TMMDisplay2* panel = MMPanel();
    // While the user drags the thumb, the panel's position reports do not move it.
    if (!panel || trkmm_->isSliderDown()) {
        return;
    }
    const int length = int(panel->MediaLength());
    followingPanel_ = true;
    // For a length of 600 the slider gets maximum 600, a tick every 30 and a page step of 50. A
    // length of 0 gives 1 for all three.
    trkmm_->setMaximum(std::max(length, 1));
    trkmm_->setTickInterval(std::max(length / 20, 1));
    trkmm_->setPageStep(std::max(length / 12, 1));
    trkmm_->setValue(int(panel->MediaPosition()));
    followingPanel_ = false;
}

void TfrmNewWindow::trkmmChange(int position) {
    // Only changes the user makes reach the panel; changes made while following the panel do not.
    if (TMMDisplay2* panel = MMPanel(); panel && !followingPanel_) {
        panel->Seek(position);
    }
}

// The configuration window's own panel gives way when it plays this very file.
void TfrmNewWindow::actPlayExecute() {
    TMMDisplay2* panel = MMPanel();
    if (!panel) {
        return;
    }
    TMMDisplay2* mainPanel = engine_.filePresenter().mediaPanel();
    // If the main window plays the same file, it is stopped first so this panel can open it. If
    // Play still fails, the message says the file is playing in the main window.
    const bool sameFile = mainPanel && SameFile(mainPanel->fileName(), file_.FullName);
    if (sameFile && mainPanel->mode() == TMMDisplay2::DeviceMode::Playing) {
        mainPanel->Stop();
    }
    if (!panel->Play(file_.FullName)) {
        if (sameFile) {
            ShowMessage(MessageIcon::Information,
                        QStringLiteral("The current file is already playing in the main window."), MessageButtons::OK,
                        this);
        } else {
            ShowMessage(MessageIcon::Warning,
                        QStringLiteral("An error was encountered while attempting to play this file."),
                        MessageButtons::OK, this);
        }
    }
    // Clicking a checkable action flips its check mark itself, so the buttons are set back to the
    // panel's real mode.
    MMPanelStatusChanged();
}

void TfrmNewWindow::actPauseExecute() {
    TMMDisplay2* panel = MMPanel();
    // Pause toggles only when the panel is playing or paused.
    if (panel && !followingPanel_ &&
        (panel->mode() == TMMDisplay2::DeviceMode::Playing || panel->mode() == TMMDisplay2::DeviceMode::Paused)) {
        panel->TogglePause();
    }
    MMPanelStatusChanged();
}

void TfrmNewWindow::actStopExecute() {
    if (TMMDisplay2* panel = MMPanel(); panel && !followingPanel_) {
        panel->Stop();
    }
    MMPanelStatusChanged();
}

void TfrmNewWindow::actWrapTextExecute(bool wrap) {
    if (TfrmExFormats* panels = display_->exFormats()) {
        // Wraps at the widget's width, or not at all.
        panels->textPanel()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    }
}

// Added as the file list's "Favorites" adds a file: one already in the list only beeps,
// an unsupported one is added once the user agrees.
void TfrmNewWindow::actBookmarkExecute() {
    // Nothing happens without a file source.
    if (FileSource* source = engine_.fileSource()) {
        source->bookmarks().favorites().AddFileToFavorites(file_.FullName, -1, true);
    }
}

}  // namespace orvia
