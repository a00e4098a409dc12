/*
 * Implements the launcher's single frameless window for every mode. The constructor builds the
 * splash, the tray menu, the two glyphs and Timer1; Tray mode adds the tray icon and a
 * close-request listener. The first show runs the mode's action and starts Timer1, whose timeout
 * either emits ended or, in Tray mode, hides the window. Closing the window stores the registry
 * values (except in Config mode) and emits ended.
 */
#include "launcher/TMainForm.h"

#include "launcher/CloseRequestChannel.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherArt.h"
#include "launcher/LauncherLog.h"
#include "launcher/TrayMenu.h"
#include "platform/DialogService.h"
#include "platform/OrviaError.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace orvia {

namespace {

const QString kWindowTitle = QStringLiteral("Orvia!");

}  // namespace

TMainForm::TMainForm(LauncherMode mode, const Launcher& launcher, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), mode_(mode), launcher_(launcher) {
    setWindowTitle(kWindowTitle);
    Image1 = new QLabel(this);
    Image1->setPixmap(LauncherArt::Splash());
    Image1->resize(LauncherArt::kSplashSize);
    // Only "/KILL" and "/UNINSTALL" show the splash; the other modes show one pixel.
    const bool splash = mode_ == LauncherMode::Kill || mode_ == LauncherMode::Uninstall;
    setFixedSize(splash ? LauncherArt::kSplashSize : QSize(1, 1));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window, whichever size it took, on the primary screen's free area.
        move(screen->availableGeometry().center() - rect().center());
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimer1IntervalMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    // Index 0 is the on glyph and index 1 the off glyph; SetGlyph relies on this order.
    ImageList1 = {LauncherArt::TrayGlyph(true), LauncherArt::TrayGlyph(false)};
    FormCreate();
}

// FormDestroy: the icon leaves the tray with the window.
TMainForm::~TMainForm() {
    if (trayIcon_) {
        trayIcon_->hide();
    }
}

void TMainForm::FormCreate() {
    TrayMenu_ = new TrayMenu(mode_ != LauncherMode::Config, this);
    buildTrayMenu();
    // Non-tray modes build the menu but show no icon and take no close requests.
    if (mode_ != LauncherMode::Tray) {
        return;
    }
    trayIcon_ = new QSystemTrayIcon(ImageList1.first(), this);
    trayIcon_->setToolTip(QStringLiteral("Orvia Screen Saver"));
    trayIcon_->setContextMenu(TrayMenu_);
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &TMainForm::trayActivated);
    closeRequests_ = new CloseRequestChannel(kWindowTitle, this);
    connect(closeRequests_, &CloseRequestChannel::closeRequested, this, &QWidget::close);
    // A failed listen is logged inside listen; the tray still runs but cannot be closed remotely.
    closeRequests_->listen();
}

QAction* TMainForm::addItem(const QString& caption, const QString& name) {
    QAction* item = TrayMenu_->addAction(caption);
    item->setObjectName(name);
    return item;
}

void TMainForm::buildTrayMenu() {
    connect(addItem(QStringLiteral("Screen Saver Now!"), QStringLiteral("mkshowss")), &QAction::triggered, this,
            [this] { launcher_.LaunchScreenSaver(false); });
    TrayMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
    connect(addItem(QStringLiteral("Configure Orvia!"), QStringLiteral("mkconfig")), &QAction::triggered, this,
            [this] { launcher_.LaunchScreenSaver(true); });
    mkDisable = addItem(QStringLiteral("Disable Screen Saver"), QStringLiteral("mkDisable"));
    connect(mkDisable, &QAction::triggered, this, [this] { mkEnableClick(false); });
    mkEnable = addItem(QStringLiteral("Enable Screen Saver"), QStringLiteral("mkEnable"));
    connect(mkEnable, &QAction::triggered, this, [this] { mkEnableClick(true); });
    TrayMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
    connect(addItem(QStringLiteral("Close"), QStringLiteral("Close1")), &QAction::triggered, this,
            &TMainForm::Close1Click);
    // The enable and disable items are re-decided each time the menu opens.
    connect(TrayMenu_, &QMenu::aboutToShow, this, &TMainForm::TrayMenuPopup);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent fires on every show, but the mode's action must run only once.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    switch (mode_) {
    case LauncherMode::Uninstall:
        launcher_.RemoveScreenSaverFiles();
        // Files are removed first, then any running tray launcher is asked to close.
        CloseOtherWindow();
        break;
    case LauncherMode::Kill: CloseOtherWindow(); break;
    case LauncherMode::Config: break;
    case LauncherMode::Tray: showInTray(); break;
    }
    // Started in every mode, so the splash stays up for the timer's interval before the mode ends.
    Timer1->start();
}

void TMainForm::showInTray() {
    const QString screenSaver = launcher_.LocateScreenSaverFile();
    const bool found = QFileInfo(screenSaver).isFile();
    if (!found) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("The file, Orvia.scr, cannot be located in your Windows directory!  Please "
                                   "reinstall Orvia Screen Saver."),
                    MessageButtons::OK, this);
    }
    // The first-run steps run only when the screen saver file exists.
    if (found && launcher_.IsFirstRunOfThisVersion()) {
        launcher_.writereg();
        if (Launcher::IsScreenSaveActive()) {
            // The host is installed here only if screen saving is already on; enabling it later
            // installs the host too.
            launcher_.InstallScreenSaverHost();
        }
        const QString question = QStringLiteral(
            "You have installed Orvia Multimedia Screen Saver on your system.  Would you to set it as your default "
            "screen saver and configure it now?");
        if (ShowMessage(MessageIcon::Confirmation, question, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
            try {
                Launcher::MakeDefaultScreenSaver(screenSaver);
            } catch (const OrviaError& error) {
                qCWarning(lcLauncher) << "not made the default screen saver:" << error.message();
            }
            // Configuration starts even when making it the default failed.
            launcher_.LaunchScreenSaver(true);
        }
    }
    // The glyph reflects the actual setting at start-up.
    SetGlyph(Launcher::IsScreenSaveActive());
    trayIcon_->show();
}

void TMainForm::Timer1Timer() {
    switch (mode_) {
    case LauncherMode::Config:
        launcher_.StartConfiguration();
        emit ended();
        break;
    case LauncherMode::Kill:
    case LauncherMode::Uninstall: emit ended(); break;
    // The tray launcher hides its one-pixel window but keeps running with its icon.
    case LauncherMode::Tray: hide(); break;
    }
}

void TMainForm::trayActivated(QSystemTrayIcon::ActivationReason reason) {
    // A right click shows the context menu by itself; a left click shows the same menu.
    if (reason == QSystemTrayIcon::Trigger) {
        // Trigger is a left click; the context menu is popped up at the cursor.
        TrayMenu_->popup(QCursor::pos());
    }
}

void TMainForm::TrayMenuPopup() {
    const bool offersEnable = launcher_.OffersEnable();
    // Exactly one of the two items is visible at a time.
    mkEnable->setVisible(offersEnable);
    mkDisable->setVisible(!offersEnable);
}

void TMainForm::mkEnableClick(bool enable) {
    launcher_.EnableClick(enable);
    // The glyph follows the clicked choice rather than re-reading the setting.
    SetGlyph(enable);
}

void TMainForm::SetGlyph(bool on) {
    glyphOn_ = on;
    if (trayIcon_) {
        trayIcon_->setIcon(ImageList1.at(on ? 0 : 1));
    }
}

void TMainForm::Close1Click() {
    if (Launcher::IsTrayAutoRunSet()) {
        const QString question =
            QStringLiteral("Do you want to permanently remove the Orvia Screen Saver icon from your system tray?");
        if (ShowMessage(MessageIcon::Confirmation, question, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
            Launcher::RemoveTrayAutoRun();
        }
    }
    // Ends in closeEvent whether or not the autorun was removed.
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    // Emitted after the close is accepted, so whoever listens for ended can end the program.
    emit ended();
}

void TMainForm::FormClose() {
    if (mode_ != LauncherMode::Config) {
        // Config mode hands over to the screen saver without touching the registry.
        launcher_.writereg();
    }
}

void TMainForm::CloseOtherWindow() {
    // Only a tray-mode launcher listens, so in Kill and Uninstall modes this window never closes
    // itself; the result is ignored when no launcher is running.
    CloseRequestChannel::send(kWindowTitle, CloseRequestChannel::kCloseMessage);
}

}  // namespace orvia
