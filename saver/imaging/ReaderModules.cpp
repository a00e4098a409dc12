#include "saver/imaging/ReaderModules.h"

#include "common/PathRoutines.h"
#include "platform/FileNameBytes.h"
#include "saver/imaging/ImagingLog.h"
#include "saver/imaging/modules/imagemagick/ReaderModuleAbi.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#include <algorithm>

namespace orvia {

namespace {

constexpr int kErrorSize = 512;

}  // namespace

struct ReaderModules::Module {
    QString baseName;
    QLibrary library;
    QString formats;
    OrviaReaderReadFunction read = nullptr;
    OrviaReaderReleaseFunction release = nullptr;

    // The base name alone lets the loader find a module beside the program.
    explicit Module(const QString& name, const QString& path) : baseName(name), library(path) {}

    bool load() {
        if (!library.load()) {
            qCWarning(lcReaderModules) << "cannot load" << library.fileName() << library.errorString();
            return false;
        }
        const auto formatsOf =
            reinterpret_cast<OrviaReaderFormatsFunction>(library.resolve(ORVIA_READER_FORMATS_SYMBOL));
        read = reinterpret_cast<OrviaReaderReadFunction>(library.resolve(ORVIA_READER_READ_SYMBOL));
        release = reinterpret_cast<OrviaReaderReleaseFunction>(library.resolve(ORVIA_READER_RELEASE_SYMBOL));
        if (!formatsOf || !read || !release) {
            qCWarning(lcReaderModules) << library.fileName() << "lacks the reader interface";
            return false;
        }
        formats = QString::fromUtf8(formatsOf());
        return true;
    }
};

ReaderModules::ReaderModules() = default;
ReaderModules::~ReaderModules() = default;

void ReaderModules::registerFrom(const QString& folder, const QString& programFolder) {
    modules_.clear();
    QString lookIn = IncludeSlash(folder);
    if (lookIn.isEmpty())
        lookIn = IncludeSlash(programFolder);
    if (lookIn.isEmpty())
        lookIn = IncludeSlash(QCoreApplication::applicationDirPath());
    for (const QString& name : {kRawModule, kJbigModule, kImageMagickModule}) {
        if (!QFile::exists(lookIn + name + QStringLiteral(".so")))
            continue;
        auto module = std::make_unique<Module>(name, lookIn + name);
        if (module->load())
            modules_.push_back(std::move(module));
    }
}

bool ReaderModules::isPresent(const QString& baseName) const {
    return std::any_of(modules_.begin(), modules_.end(),
                       [&](const auto& module) { return module->baseName == baseName; });
}

QString ReaderModules::moduleFor(const FileExtension& extension) const {
    for (const auto& module : modules_) {
        if (UpperExtensionInList(extension.text, module->formats))
            return module->baseName;
    }
    return {};
}

QImage ReaderModules::read(const QString& baseName, const QString& fileName, QString& error) const {
    const auto found = std::find_if(modules_.begin(), modules_.end(),
                                    [&](const auto& module) { return module->baseName == baseName; });
    if (found == modules_.end()) {
        error = QStringLiteral("No reader module %1").arg(baseName);
        return {};
    }
    const Module& module = **found;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    char message[kErrorSize] = {};
    if (module.read(FileNameToBytes(fileName).constData(), &pixels, &width, &height, message, kErrorSize) != 0) {
        error = QString::fromUtf8(message);
        return {};
    }
    QImage image = QImage(pixels, width, height, width * 4, QImage::Format_RGBA8888).copy();
    module.release(pixels);
    return image;
}

}  // namespace orvia
