#pragma once

#include "launcher/LauncherMode.h"

#include <QIcon>
#include <QList>
#include <QSystemTrayIcon>
#include <QWidget>

class QAction;
class QLabel;
class QTimer;

namespace orvia {

class CloseRequestChannel;
class Launcher;
class TrayMenu;

// The launcher's window: borderless, titled "Orvia!", holding the splash picture. In
// tray mode it shows as one pixel, hides 200 ms later and lives on as the tray icon
// with its menu; in the switch modes ("/CONFIG", "/KILL", "/UNINSTALL") it does its
// duty and ends 200 ms after it was shown, "/KILL" and "/UNINSTALL" showing the splash.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimer1IntervalMs = 200;

    TMainForm(LauncherMode mode, const Launcher& launcher, QWidget* parent = nullptr);
    ~TMainForm() override;

    TrayMenu& trayMenu() { return *TrayMenu_; }
    QSystemTrayIcon& trayIcon() { return *trayIcon_; }
    // The tray glyphs: index 0 screen saving on, 1 off.
    const QList<QIcon>& imageList() const { return ImageList1; }
    // Which glyph the icon shows now.
    bool glyphOn() const { return glyphOn_; }

    void SetGlyph(bool on);
    // Asks a running tray launcher to close; nothing happens when none runs.
    static void CloseOtherWindow();

signals:
    // The program is to end.
    void ended();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildTrayMenu();
    QAction* addItem(const QString& caption, const QString& name);
    void FormShow();
    void showInTray();
    void Timer1Timer();
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    void TrayMenuPopup();
    void mkEnableClick(bool enable);
    void Close1Click();
    void FormClose();

    LauncherMode mode_;
    const Launcher& launcher_;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    TrayMenu* TrayMenu_ = nullptr;
    QList<QIcon> ImageList1;
    QSystemTrayIcon* trayIcon_ = nullptr;
    CloseRequestChannel* closeRequests_ = nullptr;
    QAction* mkEnable = nullptr;
    QAction* mkDisable = nullptr;
    bool glyphOn_ = false;
    bool shown_ = false;
};

}  // namespace orvia
