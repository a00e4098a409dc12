#pragma once

#include "platform/MountTable.h"

#include <QString>
#include <functional>

namespace orvia {

// Whether the file to show is there, and when it is not because its medium is out,
// the text asking the user to insert it.
// 1 the file exists; 0 missing on a removable drive or CD (warningText set to the insert message); -1 missing (or no
// path). A leading "%" stands for `cdRomDrive` (a folder or a drive letter). `driveTypeOf` is asked about the file's
// expanded path and answers for the drive holding it.
int ConfirmFileExists(const QString& fullName, const QString& cdRomDrive, QString& warningText,
                      const std::function<DriveType(const QString&)>& driveTypeOf = DriveTypeOf);

// "disk", "hard disk", "network drive", "CD-ROM", "removable device" (the medium is not
// there) or empty, as the insert message names a drive.
QString DriveWord(DriveType type);

}  // namespace orvia
