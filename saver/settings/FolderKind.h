#pragma once

namespace orvia {

// The folders GetFolder knows. The numbers are fixed: other programs of the maker
// and older settings refer to folders by them.
enum class FolderKind : int {
    Program = 0,
    CommonCache = 3,
    Data = 4,
    Current = 5,
    Windows = 8,
    Temporary = 9,
    Pictures = 11,
    Wallpaper = 13,
    Frames = 14,
};

}  // namespace orvia
