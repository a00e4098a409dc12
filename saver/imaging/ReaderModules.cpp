#include "saver/imaging/ReaderModules.h"

#include "common/PathRoutines.h"
#include "platform/FileNameBytes.h"
#include "saver/imaging/ImagingLog.h"
#include "saver/imaging/modules/imagemagick/ReaderModuleAbi.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QProcess>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvia {

namespace {

constexpr char kPictureMagic[4] = {'O', 'M', 'R', '1'};
constexpr qsizetype kPictureHeaderSize = sizeof kPictureMagic + 2 * sizeof(std::int32_t);

// The picture the reader program wrote: "OMR1", width, height, then the RGBA rows.
QImage pictureFromReaderOutput(const QByteArray& output, QString& error) {
    std::int32_t size[2] = {};
    if (output.size() >= kPictureHeaderSize && output.startsWith(QByteArrayView(kPictureMagic, 4)))
        std::memcpy(size, output.constData() + sizeof kPictureMagic, sizeof size);
    const qint64 pixelBytes = qint64(size[0]) * size[1] * 4;
    if (size[0] <= 0 || size[1] <= 0 || output.size() - kPictureHeaderSize != pixelBytes) {
        error = QStringLiteral("The reader module returned a damaged picture");
        return {};
    }
    const auto* pixels = reinterpret_cast<const uchar*>(output.constData() + kPictureHeaderSize);
    return QImage(pixels, size[0], size[1], size[0] * 4, QImage::Format_RGBA8888).copy();
}

QString firstLine(const QByteArray& text) {
    return QString::fromLocal8Bit(text.left(text.indexOf('\n'))).trimmed();
}

}  // namespace

struct ReaderModules::Module {
    QString baseName;
    QString file;
    QLibrary library;
    QString formats;

    // The library is named without its suffix, which the loader adds; the reader program
    // is given the file itself.
    Module(const QString& name, const QString& folder)
        : baseName(name), file(folder + name + QStringLiteral(".so")), library(folder + name) {}

    bool load() {
        if (!library.load()) {
            qCWarning(lcReaderModules) << "cannot load" << library.fileName() << library.errorString();
            return false;
        }
        const auto formatsOf =
            reinterpret_cast<OrviaReaderFormatsFunction>(library.resolve(ORVIA_READER_FORMATS_SYMBOL));
        if (!formatsOf || !library.resolve(ORVIA_READER_READ_SYMBOL) || !library.resolve(ORVIA_READER_RELEASE_SYMBOL)) {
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
    readerProgram_ = IncludeSlash(programFolder) + kReaderProgram;
    if (programFolder.isEmpty() || !QFile::exists(readerProgram_))
        readerProgram_ = IncludeSlash(QCoreApplication::applicationDirPath()) + kReaderProgram;
    for (const QString& name : {kRawModule, kJbigModule, kImageMagickModule}) {
        if (!QFile::exists(lookIn + name + QStringLiteral(".so")))
            continue;
        auto module = std::make_unique<Module>(name, lookIn);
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
    QProcess reader;
    reader.start(readerProgram_, {}, QIODevice::ReadWrite);
    if (!reader.waitForStarted()) {
        error = QStringLiteral("Cannot start %1: %2").arg(readerProgram_, reader.errorString());
        return {};
    }
    reader.write(FileNameToBytes((*found)->file) + '\0' + FileNameToBytes(fileName) + '\0');
    reader.closeWriteChannel();
    if (!reader.waitForFinished(int(readTimeLimit_.count()))) {
        reader.kill();
        reader.waitForFinished();
        error = QStringLiteral("The %1 module took longer than %2 s over the file and was stopped")
                    .arg(baseName)
                    .arg(readTimeLimit_.count() / 1000.0);
        return {};
    }
    if (reader.exitStatus() == QProcess::CrashExit) {
        error = QStringLiteral("The %1 module crashed over the file").arg(baseName);
        qCWarning(lcReaderModules) << error << fileName;
        return {};
    }
    if (reader.exitCode() != 0) {
        error = firstLine(reader.readAllStandardError());
        return {};
    }
    return pictureFromReaderOutput(reader.readAllStandardOutput(), error);
}

}  // namespace orvia
