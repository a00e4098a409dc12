#include "saver/library/FileTypeMenu.h"

#include <QCoreApplication>

namespace orvia {

QList<FileTypeMenuItem> GenerateFileTypeMenuItems(const FormatSettings& settings) {
    const QList<QPair<const char*, bool FormatSettings::*>> switches{
        {QT_TRANSLATE_NOOP("FileTypeMenu", "Image Files"), &FormatSettings::ImageOn},
        {QT_TRANSLATE_NOOP("FileTypeMenu", "Video Files"), &FormatSettings::VideoOn},
        {QT_TRANSLATE_NOOP("FileTypeMenu", "Sound Files"), &FormatSettings::SoundOn},
        {QT_TRANSLATE_NOOP("FileTypeMenu", "Text Files"), &FormatSettings::TextOn},
        {QT_TRANSLATE_NOOP("FileTypeMenu", "Other Files"), &FormatSettings::OfficeOn},
    };
    QList<FileTypeMenuItem> items;
    for (const auto& [caption, setting] : switches) {
        items.append({QCoreApplication::translate("FileTypeMenu", caption), setting, settings.*setting});
    }
    return items;
}

void ToggleFileType(FormatSettings& settings, const FileTypeMenuItem& item) {
    settings.*item.setting = !(settings.*item.setting);
}

}  // namespace orvia
