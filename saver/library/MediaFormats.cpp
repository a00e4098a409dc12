#include "saver/library/MediaFormats.h"

#include "common/PathRoutines.h"
#include "saver/library/FormatsFile.h"
#include "saver/library/ImageFormatSource.h"
#include "saver/settings/FormatSettings.h"

#include <array>
#include <utility>

namespace orvia {

namespace {

// Whether the extension with its dot occurs in `listText` at all. This looser test
// than ExtensionInList is what the image checks have always used.
bool extensionOccursIn(const FileExtension& extension, const QString& listText) {
    return !extension.text.isEmpty() && listText.contains(u'.' + extension.text, Qt::CaseInsensitive);
}

}  // namespace

MediaFormats::MediaFormats(const FormatSettings& settings, ImageFormatSource& images, QString programFolder)
    : settings_(settings), images_(images), programFolder_(std::move(programFolder)) {}

TMediaKind MediaFormats::getzmttype(const QString& fileName) {
    return getzmttype(FileExtension::of(fileName));
}

TMediaKind MediaFormats::getzmttype(const FileExtension& extension) {
    if (UpperExtensionInList(extension.text, falseExtensionList())) {
        return mkImage;
    }
    // Asked in this order; the first list that names the extension decides.
    const std::array<std::pair<const QString&, TMediaKind>, 5> kindLists{{
        {settings_.ImageFormat, mkImage},
        {settings_.TextFormat, mkText},
        {settings_.SoundFormat, mkSound},
        {settings_.VideoFormat, mkVideo},
        {settings_.OfficeFormat, mkCommonWindows},
    }};
    for (const auto& [list, kind] : kindLists) {
        if (UpperExtensionInList(extension.text, list)) {
            return kind;
        }
    }
    return mkUnknown;
}

bool MediaFormats::IsFileFalseExt(TMediaKind kind, const FileExtension& extension) {
    return kind == mkImage && extensionOccursIn(extension, falseExtensionList());
}

bool MediaFormats::checkformatsupported(const QString& fileName) {
    return getzmttype(fileName) != mkUnknown;
}

bool MediaFormats::CheckImageFormatSupported(const QString& fileName) {
    return extensionOccursIn(FileExtension::of(fileName), GetImageFormats(ImageFormatList::ReadableAndFalse));
}

QString MediaFormats::GetImageFormats(ImageFormatList list) {
    switch (list) {
    case ImageFormatList::ReadableAndFalse: return images_.readableImageList() + falseExtensionList();
    case ImageFormatList::Readable: return images_.readableImageList();
    case ImageFormatList::FalseExtensions: return falseExtensionList();
    }
    return {};
}

QString MediaFormats::falseExtensionList() {
    QString list = images_.falseExtensions();
    if (list.isEmpty()) {
        list = FormatsFile(programFolder_).falseExtensions();
        if (list.isEmpty()) {
            list = kDefaultFalseExtensions;
        }
        images_.setFalseExtensions(list);
    }
    return list;
}

}  // namespace orvia
