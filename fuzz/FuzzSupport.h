#pragma once

#include "FuzzEntryPoints.h"

#include <QString>

namespace orvia::fuzz {

// The file through which a target hands its input to a parser that reads only files. It
// lives in a private folder of the process, made once; every input replaces the file by
// renaming a new one over it, so the replaced version never shares its inode with the
// new one and no cache keyed on the file's identity can answer with stale content.
class InputFile {
public:
    // `fileName` without a folder, e.g. "formats.sdl" or "input.jpg".
    explicit InputFile(const QString& fileName);

    // Writes the input and answers the file's full name.
    const QString& write(const uint8_t* data, size_t size) const;

    const QString& path() const { return path_; }
    // The private folder with a trailing "/".
    static QString folder();

private:
    QString path_;
};

// Drops Qt's warnings and debug output: libraries and parsers complain about every bad
// input, and printing that would slow the fuzzer and bury its own report.
void SilenceQtMessages();

// The Qt application the picture readers and the text document need (offscreen, no
// display), made once for the process.
void EnsureGuiApplication();

}  // namespace orvia::fuzz
