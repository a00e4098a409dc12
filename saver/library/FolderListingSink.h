#pragma once

#include "saver/library/FoundFile.h"

namespace orvia {

// Where a folder listing puts what it finds: the folder table of the playlist.
// The sink applies the rules of what becomes a row (see IsPlaylistEntry).
class FolderListingSink {
public:
    virtual ~FolderListingSink() = default;

    // Drops every row of the previous listing.
    virtual void clear() = 0;
    // Offered in search order: every entry that is not a folder and whose name
    // passes the listing's wildcard, its extension worked out.
    virtual void addFoundFile(const FoundFile& entry) = 0;
};

}  // namespace orvia
