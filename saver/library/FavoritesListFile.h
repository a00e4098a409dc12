#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvia {

// The text files that hold favorites lists (".fvt", also read: ".bkmk", ".bmk",
// ".m3u", ".ppl"): one full file name a line, in list order, lines ended by CR LF,
// no header. Each line holds the bytes of the name as they are on disk (UTF-8 for most
// names, but any byte string a Linux name can be), so a name comes back byte for byte.
class FavoritesListFile {
public:
    FavoritesListFile() = delete;

    // The entries of a list file in order. A line starting with "BLOB#" (any case) is
    // skipped; every other line is an entry, an empty one included. CR LF, LF and a
    // bare CR all end a line. A relative entry stands, as in every player's playlists,
    // for a file beside the list and comes back as a full name. Nothing when the file
    // cannot be read.
    static std::optional<QStringList> read(const QString& fileName);

    // The same entries, each handed to `take` as it is read, so that a long list never
    // sits in memory whole. False when the file cannot be read (some entries may have
    // been taken by then).
    static bool forEachEntry(const QString& fileName, const std::function<void(const QString& entry)>& take);

    // Replaces the file with `entries`, each followed by CR LF. The new file is
    // written beside the old and renamed into place, so a failure keeps the old list.
    static bool write(const QString& fileName, const QStringList& entries);

    // How many lines the file has, skipped lines included; nothing when unreadable.
    static std::optional<int> lineCount(const QString& fileName);

private:
    static bool forEachLine(const QString& fileName, const std::function<void(const QString& line)>& take);
};

}  // namespace orvia
