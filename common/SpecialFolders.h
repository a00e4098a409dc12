#pragma once

#include <QString>

namespace orvia {

// The shell's special folders that the programs ask for, by their classic numbers.
enum class SpecialFolderId {
    Desktop = 0x0000,
    Documents = 0x0005,
    Music = 0x000D,
    Videos = 0x000E,
    AppData = 0x001A,
    LocalAppData = 0x001C,
    Windows = 0x0024,
    Pictures = 0x0027,
};

// Every folder below ends with "/"; a folder the system does not have gives an
// empty text. None of them is created, except as MakerDataFolder says.
QString SpecialFolder(SpecialFolderId id);
// The user's local application data; `fallback` when there is none; the temporary
// folder when both are empty.
QString LocalAppDataFolder(const QString& fallback);
QString DocumentsFolder();
QString PicturesFolder();
// The user's private temporary folder.
QString TempFolder();
// Local application data + "Dovrel/" + product + "/", or the program folder when
// there is no local application data. With `create` a missing folder is made
// silently, and when that fails the temporary folder is returned instead.
QString MakerDataFolder(const QString& product, bool create);

}  // namespace orvia
