/*
 * Serves as the level, minigame and shop host, turning each host request into opening or swapping
 * to the matching menu, or into a call on the app. Install registers one instance as all three
 * hosts, and its destructor clears each registration that still points to it. The static helpers
 * read the current profile.
 */
#include "flow/LevelFlow.h"

#include "anim/SwapScreens.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OutroMenu.h"
#include "flow/PauseMenu.h"
#include "flow/ExpansionMenu.h"
#include "flow/OptionsMenu.h"
#include "flow/ShoppingMenu.h"
#include "flow/UpgradeStationMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "shell/GameApp.h"

void LevelFlow::ShowNextMenu() {
    // This short-lived instance never calls Install, so its destructor leaves the registered hosts
    // alone.
    LevelFlow flow;
    PlayerProfile::ShowMenuAfterLevel(flow);
}

void LevelFlow::Restart() {
    SwapScreens([] {
        // The profile is checked when SwapScreens runs the callback, not when Restart is called.
        if (gCurrentProfile) ShowNextMenu();
    });
}

int LevelFlow::CurrentResortIndex() {
    const ResortDescription* resort = gCurrentProfile ? FindResortDescription(gCurrentProfile->mCurrentResort) : nullptr;
    // An unknown or missing resort falls back to index 0.
    return resort ? resort->mIndex : 0;
}

void LevelFlow::Install() {
    SetLevelHost(this);
    SetMinigameHost(this);
    SetShopHost(this);
}

LevelFlow::~LevelFlow() {
    if (GetLevelHost() == this) SetLevelHost(nullptr);
    if (GetMinigameHost() == this) SetMinigameHost(nullptr);
    if (GetShopHost() == this) SetShopHost(nullptr);
}

void LevelFlow::ShowExpansionMenu() { OpenScreen(new ExpansionMenu()); }

void LevelFlow::ShowShoppingMenu(int expansionIndex, int success) { OpenScreen(new ShoppingMenu(expansionIndex, success)); }

// Maps the flag onto the int overload's 1 or 0.
void LevelFlow::ShowShoppingMenu(int expansionIndex, bool success) {
    OpenScreen(new ShoppingMenu(expansionIndex, success ? 1 : 0));
}

void LevelFlow::ShowOptionsMenu(const WString& source) { OpenScreen(new OptionsMenu(source)); }

void LevelFlow::ShowPauseMenu(const WString& source, int resortIndex) { OpenScreen(new PauseMenu(source, resortIndex)); }

void LevelFlow::PlaySoundByName(const WString& name) {
    if (gGameApp) gGameApp->PlaySoundByName(name);
}

ProfileProgress* LevelFlow::GetCurrentProfile() { return gCurrentProfile; }

ResortState* LevelFlow::GetCurrentResortState() { return gCurrentResortState; }

void LevelFlow::ShowUpgradeMenu(ShopItem& item) { OpenScreen(new UpgradeStationMenu(item)); }

void LevelFlow::LeaveShop() { SwapToScreen(new LevelStartMenu()); }

void LevelFlow::ShowLevelStartMenu() { OpenScreen(new LevelStartMenu()); }

void LevelFlow::FadeToMusic(int musicId) {
    if (gGameApp) gGameApp->FadeToMusic(musicId);
}

void LevelFlow::ShowLevelComplete(const LevelResults& results) { SwapToScreen(new LevelCompleteMenu(results)); }

void LevelFlow::ShowOutro() { SwapToScreen(new OutroMenu()); }

// Passes "PlayLevelMenu" as the source that the other overload takes from its caller.
void LevelFlow::ShowPauseMenu(int resortIndex) { OpenScreen(new PauseMenu(u"PlayLevelMenu", resortIndex)); }
