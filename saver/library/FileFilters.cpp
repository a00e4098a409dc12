#include "saver/library/FileFilters.h"

#include "saver/settings/FormatSettings.h"

namespace orvia {

bool IgnoreFileType(const QString& fileName, const FileExtension& extension, bool showThbFiles) {
    if (extension.text == u"LNK") {
        return true;
    }
    const QString name = fileName.toUpper();
    const bool isThumbnail = name.contains(u"_THB.") || name.contains(u"_THB_");
    return isThumbnail && !showThbFiles;
}

QString GetCurrentFilter(const FormatSettings& settings) {
    QString filter;
    if (settings.ImageOn) {
        filter += settings.ImageFormat;
    }
    if (settings.VideoOn) {
        filter += settings.VideoFormat;
    }
    if (settings.SoundOn) {
        filter += settings.SoundFormat;
    }
    if (settings.TextOn) {
        filter += settings.TextFormat;
    }
    if (settings.OfficeOn) {
        filter += settings.OfficeFormat;
    }
    return filter.isEmpty() ? QStringLiteral("*.*") : filter;
}

}  // namespace orvia
