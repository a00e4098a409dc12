#include "saver/run/DeactivationRule.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

qintptr At(int x, int y) {
    return qintptr(quint32(quint16(x)) | (quint32(quint16(y)) << 16));
}

TEST(DeactivationRule, MouseMovesEndTheRunBeyondTheSensitivity) {
    RunInputState state{{100, 100}, 5, 35, false, false, false, false};
    struct Case {
        int x, y;
        bool ends;
    };
    for (const Case& c : {Case{105, 100, false}, Case{106, 100, true}, Case{94, 100, true}, Case{100, 140, false},
                          Case{100, 141, true}, Case{100, 59, true}}) {
        EXPECT_EQ(DecideRunInput(WinMessage::MouseMove, 0, At(c.x, c.y), state).endsRun, c.ends) << c.x << "," << c.y;
    }
    // With the toolbar shown, the pop-up menu open or Esc-only, moving never ends a run.
    for (bool RunInputState::*quiet :
         {&RunInputState::toolbarVisible, &RunInputState::popupOpen, &RunInputState::onlyEscCanCancel}) {
        RunInputState moved = state;
        moved.*quiet = true;
        EXPECT_FALSE(DecideRunInput(WinMessage::MouseMove, 0, At(500, 500), moved).endsRun);
    }
}

TEST(DeactivationRule, KeysActOrEnd) {
    const RunInputState state;
    struct Case {
        int key;
        bool ends;
        RunKeyAction action;
    };
    for (const Case& c :
         {Case{VK_LEFT, false, RunKeyAction::PreviousFile}, Case{VK_UP, false, RunKeyAction::PreviousFile},
          Case{VK_RIGHT, false, RunKeyAction::NextFile}, Case{VK_DOWN, false, RunKeyAction::NextFile},
          Case{VK_0, false, RunKeyAction::ClearPile}, Case{'C', false, RunKeyAction::OpenConfiguration},
          Case{'M', false, RunKeyAction::ToggleMute}, Case{'N', false, RunKeyAction::NextMusicTrack},
          Case{'P', false, RunKeyAction::PlayOrPause}, Case{'W', false, RunKeyAction::SetAsWallpaper},
          Case{'X', true, RunKeyAction::OpenMakerWebSite}, Case{'A', true, RunKeyAction::None},
          Case{VK_ESCAPE, true, RunKeyAction::None}}) {
        const RunInputDecision decision = DecideRunInput(WinMessage::KeyDown, c.key, 0, state);
        EXPECT_EQ(decision.endsRun, c.ends) << c.key;
        EXPECT_EQ(decision.action, c.action) << c.key;
    }
}

TEST(DeactivationRule, EscOnlyLetsEscAndXEndTheRun) {
    RunInputState state;
    state.onlyEscCanCancel = true;
    EXPECT_TRUE(DecideRunInput(WinMessage::KeyDown, VK_ESCAPE, 0, state).endsRun);
    EXPECT_FALSE(DecideRunInput(WinMessage::KeyDown, 'A', 0, state).endsRun);
    EXPECT_TRUE(DecideRunInput(WinMessage::KeyDown, 'X', 0, state).endsRun);
    EXPECT_FALSE(DecideRunInput(WinMessage::LeftDoubleClick, 0, 0, state).endsRun);
    EXPECT_FALSE(DecideRunInput(WinMessage::ActivateApp, 0, 0, state).endsRun);
}

TEST(DeactivationRule, ActivationAndDoubleClicksEndTheRunAndTheConfigurationWindowStopsItAll) {
    RunInputState state;
    for (int message : {WinMessage::Activate, WinMessage::ActivateApp, WinMessage::NcActivate,
                        WinMessage::LeftDoubleClick, WinMessage::RightDoubleClick}) {
        EXPECT_TRUE(DecideRunInput(message, 0, 0, state).endsRun) << message;
    }
    EXPECT_FALSE(DecideRunInput(0x0201, 0, 0, state).endsRun) << "a single click is the view's own";
    state.configurationOpen = true;
    EXPECT_FALSE(DecideRunInput(WinMessage::KeyDown, 'A', 0, state).endsRun);
    EXPECT_EQ(DecideRunInput(WinMessage::KeyDown, 'M', 0, state).action, RunKeyAction::None);
}

}  // namespace
}  // namespace orvia
