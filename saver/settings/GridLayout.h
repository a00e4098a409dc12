#pragma once

#include "platform/RegistryStore.h"

#include <QList>
#include <QString>

namespace orvia {

// The sub-key holding the layout of the configuration window's file list.
inline const QString kGridLayoutKey = QStringLiteral("\\SOFTWARE\\Dovrel\\Orvia\\Grid");

// One column of the file list, named by its component name.
struct GridColumnLayout {
    QString name;
    bool visible = true;
    int index = 0;
    int groupIndex = -1;
    int width = 64;
    int sorted = 0;  // 0 not sorted, 1 descending, 2 ascending
};

// The file list's layout as it is stored: the list's look and its columns.
struct GridLayout {
    bool flatStyle = false;
    bool autoWidth = false;
    bool showGroupPanel = false;
    bool autoPreview = false;
    QList<GridColumnLayout> columns;
};

// Applies the stored FlatStyle, AutoWidth and, for every column of `layout`, C + "_Visible",
// "_Index", "_GroupIndex", "_Width" and "_Sorted"; a missing or unusable value keeps the
// layout's current one. ShowGroupPanel and AutoPreview are kept as they are. Never
// creates the key.
void ReadGridLayout(const RegistryStore& store, const QString& key, GridLayout& layout);

// Writes the whole layout as text values, creating the key; one transaction. False
// when it could not be written.
bool WriteGridLayout(RegistryStore& store, const QString& key, const GridLayout& layout);

}  // namespace orvia
