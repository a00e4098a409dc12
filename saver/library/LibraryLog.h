#pragma once

#include <QLoggingCategory>

// The logging categories of saver/library/, named "orvia.library.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcBookmarks)
Q_DECLARE_LOGGING_CATEGORY(lcDefaultDir)
Q_DECLARE_LOGGING_CATEGORY(lcDescriptions)
Q_DECLARE_LOGGING_CATEGORY(lcDiskScan)
Q_DECLARE_LOGGING_CATEGORY(lcFavorites)
Q_DECLARE_LOGGING_CATEGORY(lcFavoritesFile)
Q_DECLARE_LOGGING_CATEGORY(lcFormats)
Q_DECLARE_LOGGING_CATEGORY(lcListing)
Q_DECLARE_LOGGING_CATEGORY(lcMci)

}  // namespace orvia
