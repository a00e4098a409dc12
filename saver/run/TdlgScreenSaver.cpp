#include "saver/run/TdlgScreenSaver.h"

#include "common/ColorNames.h"
#include "common/RegistryRoutines.h"
#include "common/ShellRoutines.h"
#include "platform/DialogService.h"
#include "platform/PlatformState.h"
#include "platform/PulseSystemMixer.h"
#include "saver/effects/DisplayStage.h"
#include "saver/imaging/TextDrawing.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/BackgroundMusic.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/ConfigurationHost.h"
#include "saver/run/DesktopPlacement.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/RunInputGrab.h"
#include "saver/run/RunLog.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/WallpaperChanger.h"
#include "saver/settings/TSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <chrono>

namespace orvia {

namespace {

constexpr int kCommenceDelayMs = 70;
// How long the end of a run waits for another program's write to the settings store
// before it gives the position up; the window is gone by then.
constexpr std::chrono::milliseconds kFilePositionLockWait{1000};
constexpr int kButtonSize = 24;
constexpr int kButtonTop = 6;
constexpr int kButtonPanelWidth = 272;
constexpr int kPointerShowDistance = 20;
constexpr int kCaptionMargin = 20;
constexpr int kCentredWallpaper = 1;
const QString kNoFilesWarning = QStringLiteral(
    "No Files Available!\n\nPlease configure your screen saver by selecting the 'Orvia' icon under Start Menu, "
    "Programs, Orvia.");

enum class Glyph { Previous, Next, Pause, Play, Configure, Exit };

// The toolbar's 24 x 24 pictures, drawn rather than shipped.
QIcon GlyphIcon(Glyph glyph) {
    QPixmap pixmap(kButtonSize, kButtonSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 230, 230), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(230, 230, 230));
    QPainterPath path;
    switch (glyph) {
    case Glyph::Previous:
        path.addPolygon(QPolygonF({QPointF(17, 5), QPointF(17, 19), QPointF(8, 12)}));
        painter.drawLine(QPointF(6, 5), QPointF(6, 19));
        break;
    case Glyph::Next:
        path.addPolygon(QPolygonF({QPointF(7, 5), QPointF(7, 19), QPointF(16, 12)}));
        painter.drawLine(QPointF(18, 5), QPointF(18, 19));
        break;
    case Glyph::Pause:
        path.addRect(6, 5, 4, 14);
        path.addRect(14, 5, 4, 14);
        break;
    case Glyph::Play: path.addPolygon(QPolygonF({QPointF(7, 4), QPointF(7, 20), QPointF(19, 12)})); break;
    case Glyph::Configure:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(12, 12), 4, 4);
        for (int spoke = 0; spoke < 8; ++spoke) {
            const QLineF line = QLineF::fromPolar(9, spoke * 45.0).translated(12, 12);
            painter.drawLine(QLineF(line.pointAt(0.62), line.p2()));
        }
        break;
    case Glyph::Exit:
        painter.drawLine(QPointF(6, 6), QPointF(18, 18));
        painter.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    }
    painter.drawPath(path);
    return QIcon(pixmap);
}

}  // namespace

TdlgScreenSaver::TdlgScreenSaver(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Orvia Multimedia Screen Saver"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    inputGrab_ = new RunInputGrab(*this);
    buildControls();
    // FormCreate: placed for the desktop; the view's content is centred by the view.
    PositionOnDesktop(false);
    muted_ = false;
}

TdlgScreenSaver::~TdlgScreenSaver() {
    if (filterInstalled_) {
        qApp->removeEventFilter(this);
    }
}

void TdlgScreenSaver::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlToolbar_ = new QWidget(this);
    pnlToolbar_->setFixedHeight(kToolbarHeight);
    pnlToolbar_->setAutoFillBackground(true);
    auto* toolbarLayout = new QHBoxLayout(pnlToolbar_);
    toolbarLayout->setContentsMargins(8, 0, 0, 0);
    auto* imgAbout = new QLabel(QStringLiteral("<b><font color='#e6e6e6' size='4'>Orvia!</font></b>"), pnlToolbar_);
    toolbarLayout->addWidget(imgAbout);
    toolbarLayout->addStretch();
    auto* buttons = new QWidget(pnlToolbar_);
    buttons->setFixedSize(kButtonPanelWidth, kToolbarHeight);
    toolbarLayout->addWidget(buttons);
    imgPrevious_ =
        addToolButton(buttons, 126, QStringLiteral("Return to the previous file"), GlyphIcon(Glyph::Previous));
    imgNext_ = addToolButton(buttons, 153, QStringLiteral("Skip to the next file"), GlyphIcon(Glyph::Next));
    imgPause_ = addToolButton(buttons, 186, QStringLiteral("Pause the Screen Saver"), GlyphIcon(Glyph::Pause));
    imgPlay_ = addToolButton(buttons, 186, QStringLiteral("Continue playing the Screen Saver"), GlyphIcon(Glyph::Play));
    imgPlay_->hide();
    imgConfig_ = addToolButton(buttons, 218, QStringLiteral("Configure Screen"), GlyphIcon(Glyph::Configure));
    imgExit_ = addToolButton(buttons, 246, QStringLiteral("Close Screen Saver"), GlyphIcon(Glyph::Exit));
    connect(imgPrevious_, &QToolButton::clicked, this, [this] { imgPreviousClick(false); });
    connect(imgNext_, &QToolButton::clicked, this, [this] { imgPreviousClick(true); });
    connect(imgPause_, &QToolButton::clicked, this, &TdlgScreenSaver::imgPauseClick);
    connect(imgPlay_, &QToolButton::clicked, this, &TdlgScreenSaver::imgPlayClick);
    connect(imgConfig_, &QToolButton::clicked, this, &TdlgScreenSaver::imgConfigClick);
    connect(imgExit_, &QToolButton::clicked, this, &TdlgScreenSaver::imgExitClick);
    pnlToolbar_->hide();
    layout->addWidget(pnlToolbar_);

    ieSSHolder_ = new QWidget(this);
    layout->addWidget(ieSSHolder_, 1);
    ieSS_ = new ImageView(ieSSHolder_);
    ieSS_->setMouseTracking(true);
    ieSS_->onDrawCanvas = [this](QPainter& canvas, const QRect& area) { ieSSDrawCanvas(canvas, area); };

    lblSSWarning_ = new QLabel(ieSS_);
    lblSSWarning_->setWordWrap(true);
    lblSSWarning_->setAlignment(Qt::AlignCenter);
    lblSSWarning_->setAttribute(Qt::WA_TranslucentBackground);
    QFont warningFont(QStringLiteral("Tahoma"));
    warningFont.setPixelSize(15);
    warningFont.setBold(true);
    lblSSWarning_->setFont(warningFont);
    lblSSWarning_->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    lblSSWarning_->hide();

    CommenceTimer_ = new QTimer(this);
    CommenceTimer_->setSingleShot(true);
    CommenceTimer_->setInterval(kCommenceDelayMs);
    connect(CommenceTimer_, &QTimer::timeout, this, &TdlgScreenSaver::CommenceTimerTimer);

    popSS_ = new QMenu(this);
    // The open menu holds the keys and the pointer itself and lets the display's grabs
    // go when it closes; the run takes them back once it has.
    connect(popSS_, &QMenu::aboutToShow, inputGrab_, &RunInputGrab::release);
    connect(popSS_, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            // Unless the chosen item opened the configuration window, which needs them.
            if (isVisible() && !flags().configurationOpen) {
                inputGrab_->take();
            }
        });
    });
    connect(popSS_->addAction(QStringLiteral("Previous File")), &QAction::triggered, this,
            [this] { imgPreviousClick(false); });
    connect(popSS_->addAction(QStringLiteral("Next File")), &QAction::triggered, this,
            [this] { imgPreviousClick(true); });
    pausePlayback_ = popSS_->addAction(QStringLiteral("Pause Playback"));
    connect(pausePlayback_, &QAction::triggered, this, &TdlgScreenSaver::imgPauseClick);
    continuePlaying_ = popSS_->addAction(QStringLiteral("Continue Playing"));
    connect(continuePlaying_, &QAction::triggered, this, &TdlgScreenSaver::imgPlayClick);
    popSS_->addSeparator();
    connect(popSS_->addAction(QStringLiteral("Set as Wallpaper")), &QAction::triggered, this,
            &TdlgScreenSaver::pkSetasWallpaperClick);
    playMusic_ = popSS_->addAction(QStringLiteral("Play Background Music"));
    playMusic_->setCheckable(true);
    connect(playMusic_, &QAction::triggered, this, [this] { engine_->actBGMusicExecute(); });
    popSS_->addSeparator();
    connect(popSS_->addAction(QStringLiteral("Configure Orvia")), &QAction::triggered, this,
            &TdlgScreenSaver::imgConfigClick);
    popSS_->addSeparator();
    connect(popSS_->addAction(QStringLiteral("Exit Screen Saver")), &QAction::triggered, this,
            &TdlgScreenSaver::imgExitClick);
}

QToolButton* TdlgScreenSaver::addToolButton(QWidget* parent, int x, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setGeometry(x, kButtonTop, kButtonSize, kButtonSize);
    button->setIcon(icon);
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

RunFlags& TdlgScreenSaver::flags() const {
    return engine_->runFlags();
}

void TdlgScreenSaver::EmbedIn(QWindow& host, const QSize& size) {
    hostWindow_ = &host;
    hostSize_ = size;
    setAttribute(Qt::WA_NativeWindow);
    winId();
    windowHandle()->setParent(&host);
}

void TdlgScreenSaver::PositionOnDesktop(bool forRun) {
    if (hostWindow_) {
        setGeometry(QRect(QPoint(0, 0), hostSize_));
        ieSS_->setGeometry(0, 0, hostSize_.width(), hostSize_.height() - (toolbarShown() ? kToolbarHeight : 0));
        return;
    }
    QList<QRect> screens;
    int primary = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen()) {
            primary = int(screens.size());
        }
        screens.append(screen->geometry());
    }
    if (screens.isEmpty()) {
        return;
    }
    const bool viewKeepsToPrimary = forRun && engine_ && engine_->slideshow().stage().keepsToPrimaryMonitor();
    const int holderHeight =
        screens.size() == 1 ? screens[primary].height() - (toolbarShown() ? kToolbarHeight : 0) : ieSSHolder_->height();
    const DesktopPlacement placement = orvia::PositionOnDesktop(screens, primary, viewKeepsToPrimary, holderHeight);
    // A screen saver covers every panel of the desktop, so "maximised" means full screen here.
    setGeometry(placement.maximise ? screens[primary] : placement.window);
    if (placement.maximise) {
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    const QRect viewRect = placement.viewRect.value_or(QRect(QPoint(0, 0), ieSSHolder_->size()));
    ieSS_->setGeometry(placement.viewRect ? viewRect : ieSSHolder_->rect());
    if (!placement.viewRect) {
        ieSS_->resize(size().width(), size().height() - (toolbarShown() ? kToolbarHeight : 0));
    }
}

void TdlgScreenSaver::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (engine_) {
        FormShow();
    }
}

void TdlgScreenSaver::FormShow() {
    RunFlags& run = flags();
    if (StartupFlags::Process().firstShow) {
        configuration_->Setup();
    }
    const TSettings& settings = engine_->settings();
    PositionOnDesktop(true);
    if (settings.MuteSystemDuringSS && !settings.BGMusicEnabled) {
        MuteSound(true);
    }
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ColorToQColor(settings.BackgroundColour));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    run.popupOpen = false;
    applyViewSettings();
    imgPlay_->move(imgPlay_->x(), imgPause_->y());
    QPalette toolbarPalette = pnlToolbar_->palette();
    toolbarPalette.setColor(QPalette::Window, ColorToQColor(settings.BackgroundColour));
    pnlToolbar_->setPalette(toolbarPalette);
    pnlToolbar_->setVisible(settings.SSToolButton);
    SetSSRunning(true);
    // Over the configuration window, which may stay on top of new windows without a
    // window manager to stack them.
    if (!hostWindow_) {
        raise();
        activateWindow();
        inputGrab_->take();
    }
    run.startPoint = QCursor::pos();
    ieSS_->clear();
    if (!settings.SSToolButton) {
        setCursor(Qt::BlankCursor);
        ieSS_->setCursor(Qt::BlankCursor);
    }
    run.pausePending = false;
    if (engine_->fileCount() > 0) {
        CommenceTimer_->start();
    } else {
        ShowSSWarning(kNoFilesWarning);
    }
}

// The view's scaling and background follow the run's display mode: a stage that
// composes its pictures at the screen's size always fills it.
void TdlgScreenSaver::applyViewSettings() {
    const TSettings& settings = engine_->settings();
    const bool composed = engine_->slideshow().stage().composedAtScreenSize();
    ieSS_->setAutoStretch(settings.ImageStretch || composed);
    ieSS_->setAutoShrink(settings.ImageShrink || composed);
    std::optional<QColor> gradientTo;
    if (settings.BackgroundColour2 != 0) {
        gradientTo = ColorToQColor(settings.BackgroundColour2);
    }
    ieSS_->setBackground(ColorToQColor(settings.BackgroundColour), gradientTo);
    engine_->setzoomproperties(*ieSS_);
}

void TdlgScreenSaver::CommenceTimerTimer() {
    CommenceTimer_->stop();
    if (flags().running) {
        engine_->slideshow().ActivateSlideshow(true);
        applyViewSettings();
    }
}

void TdlgScreenSaver::SetSSRunning(bool running) {
    RunFlags& run = flags();
    if (run.running == running) {
        return;
    }
    engine_->UnloadDisplayedImage();
    run.running = running;
    if (running) {
        run.startPoint = QCursor::pos();
        qApp->installEventFilter(this);
        filterInstalled_ = true;
    } else {
        if (run.loading) {
            run.loadCancelRequested = true;
        }
        qApp->removeEventFilter(this);
        filterInstalled_ = false;
    }
    PlatformState::SetScreenSaverRunning(running);
}

// Installed on the application while running: it sees the input of every window of
// the program before it is delivered.
bool TdlgScreenSaver::eventFilter(QObject* watched, QEvent* event) {
    if (!filterInstalled_ || !engine_ || !flags().running || hostWindow_) {
        return false;
    }
    // Like any open menu, the pop-up menu has the keys while it is open.
    if (popSS_->isVisible() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        return false;
    }
    if (watched == ieSS_) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ieSSMouseDown(mouse->button(), mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            ieSSMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
    }
    // Each event is looked at once, where it first arrives: a key travels up from the
    // focused widget and would otherwise act twice.
    const std::optional<RunMessage> message = RunMessageFor(*event);
    if (!message || (message->message != WinMessage::ActivateApp && !watched->isWidgetType())) {
        return false;
    }
    if (event->spontaneous() || message->message == WinMessage::KeyDown) {
        deactivatescreensaver(*message);
    }
    return message->message == WinMessage::KeyDown && !flags().configurationOpen;
}

RunInputState TdlgScreenSaver::inputState() const {
    const TSettings& settings = engine_->settings();
    RunInputState state;
    state.startPoint = flags().startPoint;
    state.sensitivity = settings.Sensitivity;
    state.toolbarHeight = kToolbarHeight;
    state.toolbarVisible = toolbarShown();
    state.popupOpen = flags().popupOpen;
    state.onlyEscCanCancel = settings.OnlyEscCanCancelSS;
    state.configurationOpen = flags().configurationOpen;
    return state;
}

void TdlgScreenSaver::deactivatescreensaver(const RunMessage& message) {
    if (flags().configurationOpen) {
        return;
    }
    const RunInputDecision decision = DecideRunInput(message.message, message.wParam, message.lParam, inputState());
    performKeyAction(decision.action);
    if (decision.endsRun && flags().running) {
        endRun();
    }
}

void TdlgScreenSaver::performKeyAction(RunKeyAction action) {
    switch (action) {
    case RunKeyAction::None: break;
    case RunKeyAction::PreviousFile: imgPreviousClick(false); break;
    case RunKeyAction::NextFile: imgPreviousClick(true); break;
    case RunKeyAction::ClearPile: engine_->DeletePOPFile(); break;
    case RunKeyAction::OpenConfiguration: imgConfigClick(); break;
    case RunKeyAction::ToggleMute: MuteSound(!muted_); break;
    case RunKeyAction::NextMusicTrack: engine_->backgroundMusic().PlayBGMusic(); break;
    case RunKeyAction::PlayOrPause: playButtonShown() ? imgPlayClick() : imgPauseClick(); break;
    case RunKeyAction::SetAsWallpaper: pkSetasWallpaperClick(); break;
    case RunKeyAction::OpenMakerWebSite: OpenInBrowser(this, engine_->settings().MakerWebSite); break;
    }
}

void TdlgScreenSaver::endRun() {
    if (!GetPassword()) {
        ShowMessage(MessageIcon::Information, QStringLiteral("The supplied password was incorrect!"),
                    MessageButtons::OK, this);
        return;
    }
    flags().loadCancelRequested = true;
    engine_->slideshow().ActivateSlideshow(false);
    SetSSRunning(false);
    // The desktop comes back at once, not after the running transition.
    ieSS_->transitionPlayer().stop();
    close();
}

void TdlgScreenSaver::ieSSMouseDown(Qt::MouseButton button, const QPoint& at) {
    try {
        if (button == Qt::RightButton) {
            popSSPopup(ieSS_->mapToGlobal(at));
        } else if (!engine_->settings().OnlyEscCanCancelSS) {
            imgExitClick();
        }
    } catch (const std::exception& error) {
        qCWarning(lcRun) << "mouse button:" << error.what();
    }
}

void TdlgScreenSaver::ieSSMouseMove(const QPoint& globalPosition) {
    if (ieSS_->cursor().shape() != Qt::BlankCursor || toolbarShown()) {
        return;
    }
    if (!pointerAnchor_) {
        pointerAnchor_ = globalPosition;
        return;
    }
    const QPoint moved = globalPosition - *pointerAnchor_;
    if (std::abs(moved.x()) > kPointerShowDistance || std::abs(moved.y()) > kPointerShowDistance) {
        ieSS_->setCursor(flags().loading ? Qt::BusyCursor : Qt::ArrowCursor);
    }
}

void TdlgScreenSaver::fileChanged() {
    pointerAnchor_.reset();
    if (!toolbarShown() && flags().running) {
        ieSS_->setCursor(Qt::BlankCursor);
    }
}

void TdlgScreenSaver::popSSPopup(const QPoint& at) {
    flags().popupOpen = true;
    continuePlaying_->setVisible(playButtonShown());
    pausePlayback_->setVisible(!imgPause_->isHidden());
    playMusic_->setChecked(engine_->settings().BGMusicEnabled);
    popSS_->popup(at);
}

void TdlgScreenSaver::imgPreviousClick(bool next) {
    RunFlags& run = flags();
    // A transition plays to its end; the slideshow takes the step afterwards.
    if (ieSS_->transitionRunning()) {
        (next ? run.nextPending : run.previousPending) = true;
        return;
    }
    run.previousPending = false;
    run.nextPending = false;
    run.popupOpen = false;
    if (next && engine_->slideshowTimerRunning()) {
        engine_->slideshow().slideshowtimerTimer();
        return;
    }
    if (!engine_->stepDisplay(!next)) {
        Beep();
        return;
    }
    engine_->LoadFile(QString(), 1);
}

void TdlgScreenSaver::setPauseShown(bool pauseShown) {
    imgPause_->setVisible(pauseShown);
    imgPlay_->setVisible(!pauseShown);
    pnlToolbar_->repaint();
    flags().popupOpen = false;
}

void TdlgScreenSaver::imgPauseClick() {
    TMMDisplay2* panel = engine_->filePresenter().mediaPanel();
    if (engine_->currentFilePlaysInPanel() && panel && panel->mode() == TMMDisplay2::DeviceMode::Playing) {
        panel->TogglePause();
    } else if (engine_->slideshowTimerRunning()) {
        engine_->stopSlideshowTimer();
    } else {
        flags().pausePending = true;
    }
    setPauseShown(false);
}

void TdlgScreenSaver::imgPlayClick() {
    TMMDisplay2* panel = engine_->filePresenter().mediaPanel();
    if (flags().pausePending) {
        flags().pausePending = false;
    } else if (engine_->currentFilePlaysInPanel() && panel && panel->mode() == TMMDisplay2::DeviceMode::Paused) {
        panel->TogglePause();
    } else if (engine_->slideshowTimerRunning()) {
        Beep();
        return;
    } else {
        engine_->slideshow().slideshowtimerTimer();
    }
    setPauseShown(true);
}

void TdlgScreenSaver::imgConfigClick() {
    RunFlags& run = flags();
    run.configurationInteractive = true;
    if (engine_->runMode() == RunMode::Configure) {
        imgExitClick();
        run.configurationInteractive = false;
        return;
    }
    run.configurationOpen = true;
    const QCursor kept = ieSS_->cursor();
    ieSS_->setCursor(Qt::ArrowCursor);
    setCursor(Qt::ArrowCursor);
    // The configuration window needs the keys and the pointer for itself.
    inputGrab_->release();
    configuration_->showModalOverRun();
    run.configurationOpen = false;
    imgExitClick();
    ieSS_->setCursor(kept);
    run.configurationInteractive = false;
}

void TdlgScreenSaver::imgExitClick() {
    if (flags().running) {
        deactivatescreensaver(RunMessage{WinMessage::KeyDown, VK_ESCAPE, 0});
    }
}

// The picture on screen goes to the desktop centred; the beep confirms the command.
void TdlgScreenSaver::pkSetasWallpaperClick() {
    engine_->wallpaperChanger().SetCurrentWallpaper(kCentredWallpaper);
    Beep();
}

bool TdlgScreenSaver::playButtonShown() const {
    return !imgPlay_->isHidden();
}

bool TdlgScreenSaver::toolbarShown() const {
    return !pnlToolbar_->isHidden();
}

void TdlgScreenSaver::MuteSound(bool mute) {
    muted_ = mute;
    try {
        if (mute && !mutedBeforeRun_) {
            mutedBeforeRun_ = activeMixer().value(TMixerControlType::mtAudioMute, MixerChannel::Left) != 0;
        }
        setMuteControl(mute);
    } catch (const std::exception& error) {
        qCInfo(lcRun) << "the sound output's mute could not be set to" << mute << "-" << error.what();
    }
}

TMidiMixer& TdlgScreenSaver::activeMixer() {
    if (!mixerDevice_) {
        mixerDevice_ = std::make_unique<PulseSystemMixer>();
    }
    if (!mixer_) {
        mixer_ = std::make_unique<TMidiMixer>(*mixerDevice_, false, -2);
    }
    mixer_->setActive(true);
    return *mixer_;
}

void TdlgScreenSaver::setMuteControl(bool mute) {
    TMidiMixer& mixer = activeMixer();
    const TMixerControlType control = TMixerControlType::mtAudioMute;
    const int value = mute ? mixer.maximum(control) : mixer.minimum(control);
    mixer.setValue(control, MixerChannel::Right, value);
    mixer.setValue(control, MixerChannel::Left, value);
}

// What the run muted is unmuted, unless the output was muted already before the run.
void TdlgScreenSaver::restoreMuteFromBeforeRun() {
    if (muted_) {
        muted_ = false;
        try {
            setMuteControl(mutedBeforeRun_.value_or(false));
        } catch (const std::exception& error) {
            qCInfo(lcRun) << "the sound output's mute could not be put back -" << error.what();
        }
    }
    mutedBeforeRun_.reset();
    if (mixer_) {
        mixer_->setActive(false);
    }
}

void TdlgScreenSaver::hideEvent(QHideEvent* event) {
    inputGrab_->release();
    QDialog::hideEvent(event);
}

void TdlgScreenSaver::closeEvent(QCloseEvent* event) {
    // A smaller window before closing lets the desktop repaint everything it covered.
    resize(width() - 1, height() - 1);
    FormClose();
    event->accept();
}

void TdlgScreenSaver::FormClose() {
    if (!engine_) {
        return;
    }
    restoreMuteFromBeforeRun();
    SetSSRunning(false);
    if (engine_->runMode() == RunMode::Configure) {
        return;
    }
    // The desktop comes back before the settings store is touched: another program
    // holding its write lock may cost the position, never a frozen screen.
    hide();
    QGuiApplication::sync();
    storeFilePosition(engine_->currentIndex() + 1);
}

void TdlgScreenSaver::storeFilePosition(int position) {
    // The next run resumes from the position stored before when this one is lost.
    RegistryStore::Batch batch(RegistryStore::current(), kFilePositionLockWait);
    if (!batch.began()) {
        qCWarning(lcRun) << "cannot store the file position" << position
                         << ": the settings store stayed busy with another program's write";
        return;
    }
    try {
        WriteMakerRegString(QStringLiteral("Orvia"), QString(), QStringLiteral("FilePosition"),
                            QString::number(position));
    } catch (const std::exception& error) {
        qCWarning(lcRun) << "cannot store the file position:" << error.what();
        return;
    }
    // The write above sits inside this batch, so only its commit puts it in the store.
    if (!batch.commit()) {
        qCWarning(lcRun) << "cannot store the file position" << position << ": the settings store refused it";
    }
}

void TdlgScreenSaver::ShowSSFileName(const QString& topText, const QString& bottomText) {
    topText_ = topText;
    bottomText_ = bottomText;
    ieSS_->update();
}

void TdlgScreenSaver::ShowSSWarning(const QString& text) {
    lblSSWarning_->setText(text);
    lblSSWarning_->adjustSize();
    placeWarning();
    lblSSWarning_->setVisible(isVisible());
}

void TdlgScreenSaver::placeWarning() {
    const int w = width();
    const int h = height();
    lblSSWarning_->setGeometry(w * 13 / 100, h * 40 / 100, w * 76 / 100, lblSSWarning_->heightForWidth(w * 76 / 100));
}

void TdlgScreenSaver::hideWarning() {
    lblSSWarning_->hide();
}

QString TdlgScreenSaver::warningText() const {
    return lblSSWarning_->text();
}

bool TdlgScreenSaver::warningVisible() const {
    return lblSSWarning_->isVisible();
}

void TdlgScreenSaver::ieSSDrawCanvas(QPainter& canvas, const QRect& area) {
    const TSettings& settings = engine_->settings();
    const auto captionStyle = [&](const QString& fontName, int size, TColor colour, bool bold) {
        ShadowTextStyle style;
        style.alignment = TextAlignment::Centred;
        style.centreVertically = true;
        style.applyFont = true;
        style.fontName = fontName.isEmpty() ? QStringLiteral("Tahoma") : fontName;
        style.fontSize = size;
        style.fontColour = colour;
        style.bold = bold;
        style.endEllipsis = false;
        return style;
    };
    const QRect measureRect(area.left() + kCaptionMargin, area.top(), area.width() - 2 * kCaptionMargin, area.height());
    const auto neededHeight = [&](const QString& text, ShadowTextStyle style) {
        style.measureOnly = true;
        return DrawShadowText(canvas, measureRect, text, style);
    };
    if (!topText_.isEmpty()) {
        // The band is one line of the font the canvas holds when painting starts, made
        // taller when the caption wraps, so no line is cut in half.
        const int lineHeight = canvas.fontMetrics().height();
        const ShadowTextStyle style = captionStyle(settings.SSTopTextFontName, settings.SSTopTextFontSize,
                                                   settings.SSTopTextFontColor, settings.SSTopTextFontBold);
        const int textHeight = std::max(lineHeight, neededHeight(topText_, style));
        DrawShadowText(canvas, TopCaptionRect(area, textHeight), topText_, style);
    }
    if (!bottomText_.isEmpty()) {
        const ShadowTextStyle style = captionStyle(settings.SSBottomTextFontName, settings.SSBottomTextFontSize,
                                                   settings.SSBottomTextFontColor, settings.SSBottomTextFontBold);
        DrawShadowText(canvas, BottomCaptionRect(area, neededHeight(bottomText_, style)), bottomText_, style);
    }
}

}  // namespace orvia
