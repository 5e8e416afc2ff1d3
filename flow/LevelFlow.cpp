#include "flow/LevelFlow.h"

#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/OutroMenu.h"
#include "flow/PauseMenu.h"
#include "flow/PlaceholderMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "shell/GameApp.h"

void LevelFlow::Open(Menu* menu) {
    if (!menu->AddToWidgetManager()) delete menu;
}

void LevelFlow::SwapTo(Menu* menu) {
    if (gGameApp) gGameApp->ClearPendingList();
    Open(menu);
    if (gGameApp) gGameApp->CloseAllDialogs();
}

void LevelFlow::ShowNextMenu() {
    LevelFlow flow;
    PlayerProfile::ShowMenuAfterLevel(flow);
}

int LevelFlow::CurrentResortIndex() {
    const ResortDescription* resort = gCurrentProfile ? FindResortDescription(gCurrentProfile->mCurrentResort) : nullptr;
    return resort ? resort->mIndex : 0;
}

void LevelFlow::ShowExpansionMenu() { Open(new PlaceholderMenu(PlaceholderMenu::kExpansion)); }

void LevelFlow::ShowShoppingMenu(int /*expansionIndex*/, int /*success*/) {
    Open(new PlaceholderMenu(PlaceholderMenu::kShopping));
}

void LevelFlow::ShowLevelStartMenu() { Open(new LevelStartMenu()); }

void LevelFlow::FadeToMusic(int musicId) {
    if (gGameApp) gGameApp->FadeToMusic(musicId);
}

void LevelFlow::ShowLevelComplete(const LevelResults& results) { SwapTo(new LevelCompleteMenu(results)); }

void LevelFlow::ShowOutro() { SwapTo(new OutroMenu()); }

void LevelFlow::ShowPauseMenu(int resortIndex) { Open(new PauseMenu(u"PlayLevelMenu", resortIndex)); }
