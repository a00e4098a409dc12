#pragma once

#include <QString>

class QWidget;

// Hands files, folders and addresses to the desktop. Programs are started directly
// with their arguments, never through a shell command line, so no character of a
// name or address is ever interpreted.
namespace orvia {

// The verbs by the index settings store them under.
enum ShellVerb : int { ShellVerbOpen = 0, ShellVerbPrint = 1, ShellVerbExplore = 2 };

// Carries out `verbIndex` on `file`: "open" and "explore" hand a document, folder or
// address to xdg-open, "open" of a program runs it with `parameters` as its arguments,
// "print" hands a file to lp. With an empty `file`, `parameters` names the target.
// Raises OrviaError, with the system's reason, when the target or program is missing
// or cannot be started.
void ShellOpen(QWidget* owner, const QString& file, const QString& parameters = {}, int verbIndex = ShellVerbOpen);
// ShellOpen that answers false instead of raising.
bool TryShellOpen(QWidget* owner, const QString& file, const QString& parameters = {}, int verbIndex = ShellVerbOpen);

// Opens an address in the user's browser, warning the user when that fails.
void OpenInBrowser(QWidget* owner, const QString& target);

}  // namespace orvia
