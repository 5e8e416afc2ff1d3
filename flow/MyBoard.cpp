/*
 * Implements the board's flow hooks: each one builds a screen and passes it to OpenScreen or
 * SwapToScreen. The map hook reads the current profile's play-time record, and sends a profile
 * that has not started to the intro first, marking it as started. The constructor installs the
 * level flow and the resort host, which the board owns as members.
 */
#include "flow/MyBoard.h"

#include "anim/NoticeMenu.h"
#include "flow/IntroMenu.h"
#include "flow/MainMenu.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/PlayerSelectMenu.h"
#include "gamedata/PlayerProfile.h"
#include "shell/GameApp.h"

MyBoard::MyBoard() {
    mLevelFlow.Install();
    mResortHost.Install();
}

MyBoard::~MyBoard() = default;

void MyBoard::ShowMainMenu() { OpenScreen(new MainMenu(false)); }

void MyBoard::ShowMainMenuAlt() { OpenScreen(new MainMenu(true)); }

// Returns null when no profile is current, so callers must check before they count play time.
PlayTime* MyBoard::GetCurrentProfile() { return gCurrentProfile ? &gCurrentProfile->mPlayTime : nullptr; }

void MyBoard::ShowMap() {
    if (!gCurrentProfile) return;
    // The flag is set before the intro opens, so the next call on the same profile goes straight
    // to the map. With no current profile, nothing opens.
    if (!gCurrentProfile->mPlayTime.mStarted) {
        gCurrentProfile->mPlayTime.mStarted = 1;
        OpenScreen(new IntroMenu());
        return;
    }
    OpenScreen(new MapMenu());
}

void MyBoard::ShowPlayerSelect(const WString& noticeKey) {
    if (!gGameApp) return;
    auto* players = new PlayerSelectMenu();
    // A notice comes at once: no cover over the screen it explains (a cover would wait behind it).
    if (!noticeKey.empty()) players->mThroughTransition = false;
    SwapToScreen(players);
    if (noticeKey.empty()) return;
    // If the key's script yields nothing that is a Menu, no notice opens, and the player screen
    // still shows.
    if (auto* notice = dynamic_cast<Menu*>(NoticeMenu::CreateForScript(noticeKey))) OpenScreen(notice);
}
