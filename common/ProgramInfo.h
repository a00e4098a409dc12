#pragma once

#include <QString>

namespace orvia {

// The running program's file, and its folder with a trailing "/".
QString ProgramFileName();
QString ProgramFolder();

// The version string `field` ("ProductVersion", "FileDescription", ...) that the
// program file `file` carries; "?.?" when the file carries none, "Error!" when it
// cannot be read; empty when it has version strings but not this one.
QString FileVersionText(const QString& file, const QString& field);
// The product version; with `withName` the product name, a blank and the version.
QString ProductVersionText(const QString& file, bool withName);
// The running program's product version.
QString OwnVersionText();

}  // namespace orvia
