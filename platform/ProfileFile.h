#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orvia {

// The INI ("profile") files of the program: descrip.dat, ~ImgeDim.che, formats.sdl,
// system.ini, win.ini. They keep the rules of the Windows profile functions so that
// files written by either side read the same:
//
//   - section and key names compare without regard to case, after trimming; when a
//     name occurs twice, the first section and, inside it, the first key win;
//   - a line "[name]" starts a section, a line "key=value" is an entry, a line whose
//     first non-blank character is ';' is a comment; entries before the first
//     section belong to none and are never found;
//   - values are read trimmed, with one pair of enclosing quotes ("..." or '...')
//     removed;
//   - text is UTF-8 (a leading byte order mark is skipped); the lines a change
//     writes end in CR LF, a bare LF is accepted on read.
//
// A change rewrites the whole file beside itself and renames it into place, so a
// crash leaves either the old or the new file, never a truncated one. Every line the
// change does not concern keeps its bytes, text that is not UTF-8 (a Latin-1
// description) and its own line break included, and so does a byte order mark; a
// changed entry keeps its line break too. Parsed files are kept in a process-wide cache for as long as the file's
// identity, size and modification time stay the same. All functions are thread-safe;
// changes made by threads of this process are serialized, changes by other processes
// are not (the last writer wins, as on Windows).
class ProfileFile {
public:
    ProfileFile() = delete;

    // The buffer length a read assumes when the caller gives none.
    static constexpr qsizetype DefaultBufferLength = 2048;

    // The value of `key` in `section`, or `defaultValue` when the file, the section or
    // the key is missing or the file cannot be read. Like a fixed-size character
    // buffer, the result holds at most bufferLength - 1 characters (UTF-16 units;
    // a surrogate pair is never split): a longer value comes back cut.
    static QString readString(const QString& path, const QString& section, const QString& key,
                              const QString& defaultValue = {}, qsizetype bufferLength = DefaultBufferLength);

    // The value of `key` read as a decimal integer: an optional sign and the leading
    // digits, the rest ignored ("12px" is 12). `defaultValue` when the key is missing
    // or its value starts with no digit; values beyond the range of int are clamped.
    static int readInteger(const QString& path, const QString& section, const QString& key, int defaultValue);

    // Sets `key` in `section` to `value`. The file and the section are created when
    // missing (a new section goes at the end, a new key after the last non-blank line
    // of its section); an existing key keeps its line, its spelling and its place.
    // Returns false, leaving the file as it was, when the names or the value would not
    // read back as written (an empty name, a key containing '=' or starting with ';',
    // an entry line that would read as a section header, a line break anywhere), when
    // the file exists but cannot be read, or when it cannot be written (a missing
    // folder is not created).
    static bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);

    // Replaces all entries of `section` with `entries`, in that order, creating the
    // file and the section when missing; the section's other lines stay. Fails like
    // writeString.
    static bool writeSection(const QString& path, const QString& section,
                             const QList<QPair<QString, QString>>& entries);

    // Removes every line of `key` in `section`, so the key reads as missing afterwards.
    // True when the key is gone, including when there was nothing to remove.
    static bool deleteKey(const QString& path, const QString& section, const QString& key);
    // Whether `key` can be written so that it reads back as itself: no "=", no line
    // break, not a comment or a section header.
    static bool canStoreKey(const QString& key);

    // Removes every section named `section`: its header and all lines up to the next
    // section. True when the section is gone, including when there was none.
    static bool eraseSection(const QString& path, const QString& section);

    // The names of all sections in file order, repeated names included.
    static QStringList sectionNames(const QString& path);

    // The key names of `section` in file order.
    static QStringList keyNames(const QString& path, const QString& section);

    // The entries of `section` in file order, values read as readString reads them
    // but never cut.
    static QList<QPair<QString, QString>> section(const QString& path, const QString& section);
};

}  // namespace orvia
