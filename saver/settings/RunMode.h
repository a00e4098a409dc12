#pragma once

#include <QtGlobal>

namespace orvia {

// How the screen saver program was asked to run, decided once from its first argument.
enum class RunMode : quint8 {
    ChangePassword = 0,
    Preview = 1,
    Configure = 2,
    ScreenSaver = 3,
};

}  // namespace orvia
