#pragma once

#include "platform/SystemMixer.h"
#include "saver/media/TMidiMixer.h"
#include "saver/run/DeactivationRule.h"
#include "saver/run/RunInputMapping.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

class QLabel;
class QPainter;
class QMenu;
class QTimer;
class QToolButton;
class QWidget;
class QWindow;

namespace orvia {

class ConfigurationHost;
class ImageView;
class RunInputGrab;
class SlideshowEngine;
struct RunFlags;

// The borderless window that covers the desktop during a run (and the configuration
// window's preview of one). It owns the full-screen view, decides which input ends
// the run, offers a toolbar and a pop-up menu, and starts the slideshow 70
// milliseconds after it is shown; the slideshow itself is the engine's.
class TdlgScreenSaver : public QDialog {
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 35;

    explicit TdlgScreenSaver(QWidget* parent = nullptr);
    ~TdlgScreenSaver() override;

    // The engine that plays the files and the configuration window that loads the
    // settings; set once both windows exist.
    void attachEngine(SlideshowEngine& engine, ConfigurationHost& configuration) {
        engine_ = &engine;
        configuration_ = &configuration;
    }

    ImageView& ieSS() { return *ieSS_; }
    QWidget& ieSSHolder() { return *ieSSHolder_; }

    void SetSSRunning(bool running);
    // One input message while running: ends the run (after the password check) or
    // performs its key's action.
    void deactivatescreensaver(const RunMessage& message);
    // No password protects a run on this system.
    bool GetPassword() { return true; }
    // Mutes or unmutes the system's sound output and records whether this run muted it.
    // Without a sound server nothing changes.
    void MuteSound(bool mute);
    bool muted() const { return muted_; }
    // The sound server whose output the mixer component mutes: the session's own unless
    // another was set before the first mute request.
    void setSystemMixer(std::unique_ptr<SystemMixer> device) { mixerDevice_ = std::move(device); }
    void PositionOnDesktop(bool forRun);
    // Plays the run inside another program's window (xscreensaver's) instead of over the
    // desktop: the run fills that window, takes no input grab and never ends on input, as
    // that program owns the input and ends the run itself. To be called before the run shows.
    void EmbedIn(QWindow& host, const QSize& size);

    // The captions of the shown file; drawn at the next paint of the view.
    void ShowSSFileName(const QString& topText, const QString& bottomText);
    const QString& topCaption() const { return topText_; }
    const QString& bottomCaption() const { return bottomText_; }
    // The warning over the view; it stays until the slideshow stops or the file is cleared.
    void ShowSSWarning(const QString& text);
    void hideWarning();
    QString warningText() const;
    bool warningVisible() const;

    // Commands of the toolbar, the pop-up menu and the keys.
    void imgPreviousClick(bool next);
    void imgPauseClick();
    void imgPlayClick();
    void imgConfigClick();
    void imgExitClick();
    void pkSetasWallpaperClick();
    bool playButtonShown() const;
    bool toolbarShown() const;
    QMenu& popSS() { return *popSS_; }
    // Opens the pop-up menu at `at`, its items as the run stands.
    void popSSPopup(const QPoint& at);

    // Hides the pointer over the view after a new file, unless the toolbar is shown.
    void fileChanged();
    // The view's paint hook: the captions over the picture.
    void ieSSDrawCanvas(QPainter& canvas, const QRect& area);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QToolButton* addToolButton(QWidget* parent, int x, const QString& hint, const QIcon& icon);
    void FormShow();
    void FormClose();
    void storeFilePosition(int position);
    void CommenceTimerTimer();
    void ieSSMouseDown(Qt::MouseButton button, const QPoint& at);
    void ieSSMouseMove(const QPoint& globalPosition);
    void performKeyAction(RunKeyAction action);
    void endRun();
    void restoreMuteFromBeforeRun();
    // The mixer component, opened; EMMError or another exception when it cannot be.
    TMidiMixer& activeMixer();
    // Sets the mute control of the right and then of the left channel.
    void setMuteControl(bool mute);
    void applyViewSettings();
    void setPauseShown(bool pauseShown);
    RunInputState inputState() const;
    void placeWarning();
    RunFlags& flags() const;

    SlideshowEngine* engine_ = nullptr;
    ConfigurationHost* configuration_ = nullptr;
    QWidget* pnlToolbar_ = nullptr;
    QToolButton* imgPrevious_ = nullptr;
    QToolButton* imgNext_ = nullptr;
    QToolButton* imgPause_ = nullptr;
    QToolButton* imgPlay_ = nullptr;
    QToolButton* imgConfig_ = nullptr;
    QToolButton* imgExit_ = nullptr;
    QWidget* ieSSHolder_ = nullptr;
    ImageView* ieSS_ = nullptr;
    QLabel* lblSSWarning_ = nullptr;
    QTimer* CommenceTimer_ = nullptr;
    QMenu* popSS_ = nullptr;
    RunInputGrab* inputGrab_ = nullptr;
    // The other program's window the run plays in; none over the desktop.
    QWindow* hostWindow_ = nullptr;
    QSize hostSize_;
    QAction* continuePlaying_ = nullptr;
    QAction* pausePlayback_ = nullptr;
    QAction* playMusic_ = nullptr;
    bool muted_ = false;
    std::unique_ptr<SystemMixer> mixerDevice_;
    std::unique_ptr<TMidiMixer> mixer_;
    // The output's mute from before the run's first mute; the end of the run puts it back.
    std::optional<bool> mutedBeforeRun_;
    bool filterInstalled_ = false;
    QString topText_;
    QString bottomText_;
    // The pointer shows again only after a real move away from where it was when
    // the file changed.
    std::optional<QPoint> pointerAnchor_;
};

}  // namespace orvia
