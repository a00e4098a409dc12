#pragma once

#include "saver/library/FolderListingSink.h"

namespace orvia {

class TdmTempDB;

// A folder listing's destination: the folder table memMode3 of the data module.
class PlaylistFolderSink final : public FolderListingSink {
public:
    explicit PlaylistFolderSink(TdmTempDB& tables) : tables_(tables) {}

    void clear() override;
    void addFoundFile(const FoundFile& entry) override;

private:
    TdmTempDB& tables_;
};

}  // namespace orvia
