#pragma once

#include <QString>

// Where the programs keep their files on this system. Every folder is returned
// with a trailing "/"; an empty text means the folder cannot be had.
namespace orvia::UserFolders {

// $XDG_DATA_HOME (~/.local/share): the user's local application data.
QString LocalAppData();
// $XDG_CACHE_HOME/Dovrel/Common/Cache/: caches shared by the maker's programs.
QString CommonCache();
// $XDG_DATA_HOME/orvia/windows/: holds system.ini, win.ini and the wallpaper bitmap.
QString WindowsFolder();
// A temporary folder only this user can enter: $XDG_RUNTIME_DIR/orvia/, else
// $TMPDIR (or /tmp) + /orvia-<uid>/. Created with mode 0700; when someone else owns
// it, it is no plain folder or others may enter it, $XDG_CACHE_HOME/orvia-temp/ under
// the same rules instead, so that fixed file names in it cannot be planted or read by
// others. Empty when neither can be had; never the current folder.
QString PrivateTemp();
// The XDG pictures and documents folders, else ~/Pictures and ~/Documents.
QString Pictures();
QString Documents();
// The folder holding the running program, its companions and its data files.
QString ProgramFolder();

}  // namespace orvia::UserFolders
