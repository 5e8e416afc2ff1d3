#include "flow/MyBoard.h"

#include "anim/NoticeMenu.h"
#include "flow/IntroMenu.h"
#include "flow/MainMenu.h"
#include "flow/MapMenu.h"
#include "flow/PlayerSelectMenu.h"
#include "gamedata/PlayerProfile.h"
#include "shell/GameApp.h"

namespace {
// Shows a screen; one that cannot be shown (no application) is not leaked.
void Open(Menu* menu) {
    if (!menu->AddToWidgetManager()) delete menu;
}
}  // namespace

MyBoard::MyBoard() { SetLevelHost(&mLevelFlow); }

MyBoard::~MyBoard() {
    if (GetLevelHost() == &mLevelFlow) SetLevelHost(nullptr);
}

void MyBoard::ShowMainMenu() { Open(new MainMenu(false)); }

void MyBoard::ShowMainMenuAlt() { Open(new MainMenu(true)); }

PlayTime* MyBoard::GetCurrentProfile() { return gCurrentProfile ? &gCurrentProfile->mPlayTime : nullptr; }

void MyBoard::ShowMap() {
    if (!gCurrentProfile) return;
    if (!gCurrentProfile->mPlayTime.mStarted) {
        gCurrentProfile->mPlayTime.mStarted = 1;
        Open(new IntroMenu());
        return;
    }
    Open(new MapMenu());
}

void MyBoard::ShowPlayerSelect(const WString& noticeKey) {
    if (!gGameApp) return;
    gGameApp->ClearPendingList();
    auto* players = new PlayerSelectMenu();
    // A notice comes at once: no cover over the screen it explains (a cover would wait behind it).
    if (!noticeKey.empty()) players->mThroughTransition = false;
    Open(players);
    gGameApp->CloseAllDialogs();
    if (noticeKey.empty()) return;
    if (auto* notice = dynamic_cast<Menu*>(NoticeMenu::CreateForScript(noticeKey))) Open(notice);
}
