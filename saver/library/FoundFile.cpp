#include "saver/library/FoundFile.h"

#include "saver/library/FileFilters.h"

namespace orvia {

bool IsPlaylistEntry(const FoundFile& entry, bool showHiddenFiles, bool showThbFiles) {
    if (entry.is(FileAttribute::Directory) || entry.is(FileAttribute::System)) {
        return false;
    }
    if (entry.is(FileAttribute::Hidden) && !showHiddenFiles) {
        return false;
    }
    if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String("..")) {
        return false;
    }
    return !IgnoreFileType(entry.name, entry.extension, showThbFiles);
}

}  // namespace orvia
