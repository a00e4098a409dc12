/*
 * Maps a file's media kind and the source mode to the viewer's toolbar commands: a video gets both
 * zoom and media, a text only wrap.
 */
#include "saver/config/TfrmNewWindowCommands.h"

#include "saver/library/FileRecords.h"

namespace orvia {

TfrmNewWindowCommands TfrmNewWindowCommands::of(TMediaKind kind, int sourceMode) {
    TfrmNewWindowCommands commands;
    commands.zoom = kind == mkImage || kind == mkVideo;
    commands.wrap = kind == mkText;
    commands.media = kind == mkSound || kind == mkVideo;
    commands.bookmark = sourceMode != FileRecords::kFavoritesMode;
    return commands;
}

}  // namespace orvia
