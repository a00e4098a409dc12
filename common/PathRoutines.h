#pragma once

#include <QString>

// Path helpers for names that come from the user, from lists and from settings. A local
// path separates folders with "/" only: "\", a trailing space and a tab are ordinary
// characters of Linux names. A path written on Windows (see IsWindowsPath) separates
// them with "\" as well. Where a routine adds a trailing separator it is the native "/".
namespace orvia {

// Whether `path` was written on Windows: it starts with a drive letter ("E:"), a share
// ("\\server") or the drive wildcard "%" followed by ":" or "\".
bool IsWindowsPath(const QString& path);
// Where the file name of `path` begins: after its last folder separator, else at 0.
qsizetype FileNameStart(const QString& path);
// `path` without the blanks around it that cannot belong to it: blanks before it, and
// blanks after a path written on Windows, whose names never end in one.
QString TrimmedPath(const QString& path);

// The path (TrimmedPath) with a trailing separator; an empty path stays empty.
QString IncludeSlash(const QString& path);
// The path (TrimmedPath) without one trailing separator.
QString ExcludeSlash(const QString& path);

// The extension is the text after the last dot of the file name (never of a folder).
QString NameWithoutExtension(const QString& path);
QString ExtensionWithoutDot(const QString& path);
// The extension in upper case without its dot ("JPG"); empty when the name has none.
QString UpperExtension(const QString& path);

// Whether the extension of `fileName` (with its dot) equals `extension`, ignoring case
// and a leading "*" of `extension`: SameExtension("a.JPG", "*.jpg") is true.
bool SameExtension(const QString& fileName, const QString& extension);

// Whether the extension of `fileName` is in a pattern list such as "*.jpg;*.png" (commas
// count as semicolons; "*.*" matches everything). A name without extension matches the
// pattern "*.nothing".
bool ExtensionInList(const QString& fileName, const QString& patterns);
// ExtensionInList for an extension already worked out by UpperExtension.
bool UpperExtensionInList(const QString& upperExtension, const QString& patterns);

// There are no 8.3 names on Linux: the path itself.
QString ShortPathName(const QString& path);

// A path that begins with "%" stands relative to `wildcard`, a drive letter or a folder:
// "%\Photos\a.jpg" becomes "E:\Photos\a.jpg" for "E" and "/media/cdrom/Photos/a.jpg" for
// "/media/cdrom". Other paths, and any path when `wildcard` is empty, stay as they are.
QString ExpandWildcardPath(const QString& path, const QString& wildcard);

// The first name of the series fileName, name(2), name(3), … that is not taken yet.
// `separator` "(" or "[" gives "name (2).ext" or "name [2].ext", any other separator
// "name<separator>2.ext". With `digits` > 0 the series starts at 1 and numbers are
// zero-padded to `digits` characters ("name_001.ext"); with `digits` 0 an existing
// "name (3).ext" continues at "name (4).ext". Empty when the series is exhausted.
QString UniqueFileName(const QString& fileName, const QString& separator, int digits);

// The target path stored in a Windows shell link (a name ending in ".lnk"); the name itself
// when the link cannot be read or holds no local target. Other names are returned unchanged.
QString ResolveShortcut(const QString& fileName);

}  // namespace orvia
