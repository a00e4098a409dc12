#pragma once

#include "saver/library/FileExtension.h"

#include <QImage>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class QLibrary;

namespace orvia {

// The optional reader modules beside the program: loadable libraries with a small C
// interface (see modules/imagemagick/ReaderModuleAbi.h). A module that is absent or
// does not load simply adds no formats. The program asks a module only for its formats;
// files are decoded by the program "orvia-module-reader" in a process of its own, since
// the libraries behind the modules (ImageMagick and its delegates) can crash or hang on
// a strange file: that then costs the file, never the program.
class ReaderModules {
public:
    // The base names the program looks for, in the order they are taken in.
    static inline const QString kRawModule = QStringLiteral("dcrawlib");
    static inline const QString kJbigModule = QStringLiteral("jbiglib");
    static inline const QString kImageMagickModule = QStringLiteral("imagemagick");
    static inline const QString kReaderProgram = QStringLiteral("orvia-module-reader");
    // How long a module may take over one file before it is stopped.
    static constexpr std::chrono::milliseconds kDefaultReadTimeLimit{10000};

    ReaderModules();
    ~ReaderModules();
    ReaderModules(const ReaderModules&) = delete;
    ReaderModules& operator=(const ReaderModules&) = delete;

    // Forgets the modules taken in before and takes in those present in `folder`
    // (with or without a trailing "/"); when it is empty, in `programFolder`, and
    // without one either, beside the running program. The reader program is taken from
    // `programFolder`, else from beside the running program.
    void registerFrom(const QString& folder, const QString& programFolder);

    bool isPresent(const QString& baseName) const;
    // Whether a registered module replaces the built-in camera raw reader.
    bool replacesRawReader() const { return isPresent(kRawModule); }

    // The module that reads files of this extension, empty when none does.
    QString moduleFor(const FileExtension& extension) const;

    // Reads with the given module; a null image and `error` set on failure, also when
    // the module crashed on the file or took longer than the time limit.
    QImage read(const QString& baseName, const QString& fileName, QString& error) const;

    void setReadTimeLimit(std::chrono::milliseconds limit) { readTimeLimit_ = limit; }

private:
    struct Module;
    std::vector<std::unique_ptr<Module>> modules_;
    QString readerProgram_;
    std::chrono::milliseconds readTimeLimit_ = kDefaultReadTimeLimit;
};

}  // namespace orvia
