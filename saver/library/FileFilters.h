#pragma once

#include <QString>

namespace orvia {

struct FormatSettings;

// Whether a directory entry stays out of every listing: shortcuts always, the
// program's own "_THB" thumbnail files unless `showThbFiles` is on.
bool IgnoreFileType(const QString& fileName, bool showThbFiles);

// The extension list a folder listing lets through: the lists of the kinds switched
// on, in the order image, video, sound, text, common Windows; "*.*" (every file) when
// that is empty.
QString GetCurrentFilter(const FormatSettings& settings);

}  // namespace orvia
