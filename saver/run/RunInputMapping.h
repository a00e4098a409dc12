#pragma once

#include <QtGlobal>
#include <optional>

class QEvent;

namespace orvia {

// One input message of a run in the terms the deactivation rule decides on: the
// Windows message code with its word and long parameters.
struct RunMessage {
    int message = 0;
    qintptr wParam = 0;
    qintptr lParam = 0;
};

// The Windows virtual-key code of a Qt key: Esc 27, the arrows 37..40, digits 48..57,
// letters 65..90, the numeric keypad's digits 96..105, F1.. 112..; 0 for keys without one.
int VirtualKeyFor(int qtKey, bool keypad);

// The message an application event stands for, when it is one the run looks at: a
// mouse move (at its global position), a key press, the program losing the focus to
// another one, or a double click. Events of other kinds, and auto-repeated keys,
// give none.
std::optional<RunMessage> RunMessageFor(const QEvent& event);

}  // namespace orvia
