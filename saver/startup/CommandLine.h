#pragma once

#include "saver/settings/RunMode.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orvia {

// The screen saver's command line: only the first two arguments count, both kept
// upper-cased. Hosts pass the preview window as "/p <id>"; xscreensaver passes it as
// "-window-id <id>" or in $XSCREENSAVER_WINDOW; for a whole run inside its own window it
// passes "-root" (or "--root") with that window in $XSCREENSAVER_WINDOW.
class CommandLine {
public:
    // `arguments` without the program name; `screensaverWindow` is the value of
    // $XSCREENSAVER_WINDOW (empty when unset).
    CommandLine(const QStringList& arguments, const QString& screensaverWindow);
    static CommandLine FromProcess(int argc, char** argv);

    // The command line of this process, as the process entry recorded it.
    static const CommandLine& Process();
    static void SetProcess(const CommandLine& commandLine);

    RunMode runMode() const { return runMode_; }
    const QString& firstArgument() const { return first_; }
    const QString& secondArgument() const { return second_; }
    // "/UNINSTALL": remove the tray autorun and end.
    bool isUninstall() const;
    // The X11 window the preview paints into; 0 when none was named.
    quint32 previewWindow() const { return previewWindow_; }
    // xscreensaver's window a "-root" run plays in; 0 for a run over the desktop.
    quint32 runWindow() const { return runWindow_; }

private:
    static RunMode RunModeOf(const QString& first);
    // A window id in decimal, or in hexadecimal after "0x" as xscreensaver writes it;
    // 0 when the text is none.
    static quint32 WindowIdOf(const QString& text);

    QString first_;
    QString second_;
    RunMode runMode_;
    quint32 previewWindow_ = 0;
    quint32 runWindow_ = 0;
};

}  // namespace orvia
