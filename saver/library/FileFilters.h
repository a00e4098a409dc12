#pragma once

#include "saver/library/FileExtension.h"

#include <QString>

namespace orvia {

struct FormatSettings;

// Whether a directory entry stays out of every listing: shortcuts always, the
// program's own "_THB" thumbnail files unless `showThbFiles` is on. `extension` is
// the one worked out for `fileName`.
bool IgnoreFileType(const QString& fileName, const FileExtension& extension, bool showThbFiles);

// The extension list a folder listing lets through: the lists of the kinds switched
// on, in the order image, video, sound, text, common Windows; "*.*" (every file) when
// that is empty.
QString GetCurrentFilter(const FormatSettings& settings);

}  // namespace orvia
