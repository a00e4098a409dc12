#pragma once

#include "saver/settings/FormatSettings.h"

#include <QList>
#include <QString>

namespace orvia {

// One check item of the File Types choice: its caption, the kind switch it stands
// for and whether that switch is on.
struct FileTypeMenuItem {
    QString caption;
    bool FormatSettings::*setting = nullptr;
    bool checked = false;
};

// The five File Types items in menu order: "Image Files", "Video Files",
// "Sound Files", "Text Files", "Other Files". A menu shows exactly these, replacing
// whatever it held.
QList<FileTypeMenuItem> GenerateFileTypeMenuItems(const FormatSettings& settings);

// What clicking an item does to the settings: its switch flips. Listing the folder
// again with the new filter is up to the caller.
void ToggleFileType(FormatSettings& settings, const FileTypeMenuItem& item);

}  // namespace orvia
