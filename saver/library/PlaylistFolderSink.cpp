#include "saver/library/PlaylistFolderSink.h"

#include "saver/library/TdmTempDB.h"

namespace orvia {

void PlaylistFolderSink::clear() {
    tables_.EmptyTable(&tables_.memMode3);
}

void PlaylistFolderSink::addFoundFile(const FoundFile& entry) {
    tables_.AddFoundFile(&tables_.memMode3, entry, true, entry.folder);
}

}  // namespace orvia
