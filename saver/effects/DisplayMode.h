#pragma once

namespace orvia {

// The display mode of a run, picked once at the start among those the user enabled.
// The numbers are the modes' positions in SlideshowMode, counted from 1.
enum class DisplayMode : int {
    None = -1,  // no mode is enabled (a hand-edited SlideshowMode "0000")
    FullScreen = 1,
    Multishow = 2,
    PhotoPile = 3,
    MemoryWall = 4,
};

inline constexpr int kDisplayModeCount = 4;

// The mode at zero-based `position` of SlideshowMode.
constexpr DisplayMode DisplayModeAt(int position) {
    return static_cast<DisplayMode>(position + 1);
}

}  // namespace orvia
