#pragma once

#include <QStringView>

namespace orvia {

// Whether `name` matches `mask`, a wildcard as a directory search reads it: "*" stands
// for any run of characters (none included), "?" for exactly one, every other character
// for itself regardless of case. "*.*" matches every name, names without a dot included;
// other masks take the dot literally ("?.*" needs one, "*." matches only a name ending
// in it). Never raises.
bool MatchesWildcard(QStringView name, QStringView mask);

}  // namespace orvia
