#pragma once

#include "common/VirtualKeys.h"

#include <QPoint>
#include <QtGlobal>

namespace orvia {

// Message codes and virtual keys the run's input arrives as (one mapping table for
// every window: see the event filter of the full-screen window).
namespace WinMessage {
constexpr int MouseMove = 0x0200;
constexpr int KeyDown = 0x0100;
constexpr int Activate = 0x0006;
constexpr int ActivateApp = 0x001C;
constexpr int NcActivate = 0x0086;
constexpr int LeftDoubleClick = 0x0203;
constexpr int RightDoubleClick = 0x0206;
}  // namespace WinMessage

// What a key does during a run besides (or instead of) ending it.
enum class RunKeyAction {
    None,
    PreviousFile,
    NextFile,
    ClearPile,  // "0": the photo pile or memory wall starts afresh
    OpenConfiguration,
    ToggleMute,
    NextMusicTrack,
    PlayOrPause,
    SetAsWallpaper,
    OpenMakerWebSite,  // "X": the run ends afterwards
};

struct RunInputState {
    QPoint startPoint;    // where the pointer was when the run started
    int sensitivity = 5;  // pixels the pointer may move
    int toolbarHeight = 35;
    bool toolbarVisible = false;
    bool popupOpen = false;
    bool onlyEscCanCancel = false;
    bool configurationOpen = false;  // the configuration window is open over the run
};

struct RunInputDecision {
    bool endsRun = false;
    RunKeyAction action = RunKeyAction::None;
};

// Decides what one input message does to a running screen saver: whether it ends the
// run (before the password check) and which key action it carries. `lParam` holds a
// mouse position as x in the low and y in the high 16 bits.
RunInputDecision DecideRunInput(int message, qintptr wParam, qintptr lParam, const RunInputState& state);

}  // namespace orvia
