#pragma once

#include "saver/library/FileExtension.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QLibrary;

namespace orvia {

// The optional reader modules beside the program: loadable libraries with a small C
// interface (see modules/imagemagick/ReaderModuleAbi.h). A module that is absent or
// does not load simply adds no formats.
class ReaderModules {
public:
    // The base names the program looks for, in the order they are taken in.
    static inline const QString kRawModule = QStringLiteral("dcrawlib");
    static inline const QString kJbigModule = QStringLiteral("jbiglib");
    static inline const QString kImageMagickModule = QStringLiteral("imagemagick");

    ReaderModules();
    ~ReaderModules();
    ReaderModules(const ReaderModules&) = delete;
    ReaderModules& operator=(const ReaderModules&) = delete;

    // Forgets the modules taken in before and takes in those present in `folder`
    // (with or without a trailing "/"); when it is empty, in `programFolder`, and
    // without one either, beside the running program.
    void registerFrom(const QString& folder, const QString& programFolder);

    bool isPresent(const QString& baseName) const;
    // Whether a registered module replaces the built-in camera raw reader.
    bool replacesRawReader() const { return isPresent(kRawModule); }

    // The module that reads files of this extension, empty when none does.
    QString moduleFor(const FileExtension& extension) const;

    // Reads with the given module; a null image and `error` set on failure.
    QImage read(const QString& baseName, const QString& fileName, QString& error) const;

private:
    struct Module;
    std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace orvia
