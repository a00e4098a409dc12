#include "saver/library/LibraryLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcBookmarks, "orvia.library.bookmarks", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDefaultDir, "orvia.library.defaultdir", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDescriptions, "orvia.library.descriptions", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDiskScan, "orvia.library.diskscan", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFavorites, "orvia.library.favorites", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFavoritesFile, "orvia.library.favoritesfile", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFormats, "orvia.library.formats", QtInfoMsg)
Q_LOGGING_CATEGORY(lcListing, "orvia.library.listing", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMci, "orvia.library.mci", QtInfoMsg)

}  // namespace orvia
