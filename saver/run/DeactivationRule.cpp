#include "saver/run/DeactivationRule.h"

#include <cstdlib>

namespace orvia {

namespace {

bool MouseMovedTooFar(qintptr lParam, const RunInputState& state) {
    const int x = int(quint16(lParam & 0xFFFF));
    const int y = int(quint16((lParam >> 16) & 0xFFFF));
    // The allowance below covers the toolbar's height, so showing it costs no run.
    return std::abs(x - state.startPoint.x()) > state.sensitivity ||
           std::abs(y - state.startPoint.y()) > state.sensitivity + state.toolbarHeight;
}

bool EndsRunByMessage(int message, qintptr wParam, qintptr lParam, const RunInputState& state) {
    if (message == WinMessage::MouseMove) {
        return !state.toolbarVisible && !state.popupOpen && !state.onlyEscCanCancel && MouseMovedTooFar(lParam, state);
    }
    if (state.onlyEscCanCancel) {
        return message == WinMessage::KeyDown && wParam == VK_ESCAPE;
    }
    switch (message) {
    case WinMessage::KeyDown:
    case WinMessage::Activate:
    case WinMessage::ActivateApp:
    case WinMessage::NcActivate:
    case WinMessage::LeftDoubleClick:
    case WinMessage::RightDoubleClick: return true;
    default: return false;
    }
}

RunKeyAction KeyAction(qintptr key) {
    switch (key) {
    case VK_LEFT:
    case VK_UP: return RunKeyAction::PreviousFile;
    case VK_RIGHT:
    case VK_DOWN: return RunKeyAction::NextFile;
    case VK_0: return RunKeyAction::ClearPile;
    case 'C': return RunKeyAction::OpenConfiguration;
    case 'M': return RunKeyAction::ToggleMute;
    case 'N': return RunKeyAction::NextMusicTrack;
    case 'P': return RunKeyAction::PlayOrPause;
    case 'W': return RunKeyAction::SetAsWallpaper;
    case 'X': return RunKeyAction::OpenMakerWebSite;
    default: return RunKeyAction::None;
    }
}

}  // namespace

RunInputDecision DecideRunInput(int message, qintptr wParam, qintptr lParam, const RunInputState& state) {
    if (state.configurationOpen) {
        return {};
    }
    RunInputDecision decision{EndsRunByMessage(message, wParam, lParam, state), RunKeyAction::None};
    if (message != WinMessage::KeyDown) {
        return decision;
    }
    decision.action = KeyAction(wParam);
    if (decision.action == RunKeyAction::OpenMakerWebSite) {
        decision.endsRun = true;
    } else if (decision.action != RunKeyAction::None) {
        decision.endsRun = false;
    }
    return decision;
}

}  // namespace orvia
