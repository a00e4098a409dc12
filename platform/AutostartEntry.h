#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// Programs the desktop starts at login: XDG autostart entries,
// $XDG_CONFIG_HOME/autostart/<name>.desktop, each starting one program of the program
// folder with an argument list (quoted as the desktop entry format asks, so that no name
// is ever read by a shell).
namespace AutostartEntry {

// The tray launcher, kept in step with the "OrviaTray" value of the Run key.
inline const QString kTrayLauncher = QStringLiteral("OrviaTray");
// The screen-saver host, which starts the screen saver when the desktop is idle.
inline const QString kScreenSaverHost = QStringLiteral("orvia-host");

QString Path(const QString& name);
bool Exists(const QString& name);
// Writes the entry all or nothing; false with `error` set when it cannot be written.
bool Write(const QString& name, const QString& title, const QString& program, const QStringList& arguments,
           QString& error);
// The screen-saver host's entry: "orvia-host" of the program folder (with its trailing "/").
bool WriteScreenSaverHost(const QString& programFolder, QString& error);
// True when the entry is gone afterwards.
bool Remove(const QString& name);

// The Exec line's value for the program and its arguments.
QString ExecValue(const QString& program, const QStringList& arguments);

}  // namespace AutostartEntry
}  // namespace orvia
