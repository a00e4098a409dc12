#include "saver/library/FileExtension.h"

#include "common/PathRoutines.h"

#include <QHash>
#include <QStringList>

namespace orvia {

namespace {

ImageFormat imageFormatOf(const QString& upperExtension) {
    static const QHash<QString, ImageFormat> formats = [] {
        QHash<QString, ImageFormat> table;
        const auto add = [&table](const char* extensions, ImageFormat format) {
            for (const QString& extension : QString::fromLatin1(extensions).split(u' ')) {
                table.insert(extension, format);
            }
        };
        add("JPG JPEG JPE", ImageFormat::JPEG);
        add("GIF", ImageFormat::GIF);
        add("TIF TIFF XIF", ImageFormat::TIFF);
        add("DNG ARW CRW CR2 NEF RAW PEF RAF X3F BAY ORF MRW SRF DCR", ImageFormat::Raw);
        return table;
    }();
    return formats.value(upperExtension, ImageFormat::Other);
}

}  // namespace

FileExtension FileExtension::of(const QString& fileName) {
    FileExtension extension;
    extension.text = UpperExtension(fileName);
    extension.format = imageFormatOf(extension.text);
    return extension;
}

}  // namespace orvia
