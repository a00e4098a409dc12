#pragma once

namespace orvia {

// Windows virtual-key codes: the one table every window maps its keys through.
enum VirtualKey : int {
    VK_ESCAPE = 0x1B,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_0 = 0x30,
    VK_NUMPAD0 = 0x60,
    VK_F1 = 0x70,
};

}  // namespace orvia
