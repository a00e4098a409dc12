#pragma once

#include <QString>
#include <QVariant>

namespace orvia {

struct PlaylistRow;

// What the file list shows of a file beyond its row: the system's type name and icon,
// the file's attributes, its description and its picture size. Each costs a look-up on
// the disk or in another store, so the list asks only for the rows it paints or sorts.
class PlaylistRowDetails {
public:
    virtual ~PlaylistRowDetails() = default;

    virtual QString typeName(const PlaylistRow& row) const = 0;
    virtual QString attributes(const PlaylistRow& row) const = 0;
    virtual QString description(const PlaylistRow& row) const = 0;
    virtual QString dimensions(const PlaylistRow& row) const = 0;
    // A QIcon, or nothing.
    virtual QVariant icon(const PlaylistRow& row) const = 0;
};

}  // namespace orvia
