#pragma once
// The road through the levels as the game flow runs it: the screens that may follow a level
// (expansion, shop, level start) for the progress rules, what a running level asks of the
// game (its music, its results, the outro, the pause menu), what the minigames and the shop
// ask (the screens after them and over them, sounds, the player). It keeps no state: the board
// installs one as the level, minigame and shop host while it lives.
#include "flow/minigames/MinigameHost.h"
#include "gamedata/LevelMenus.h"
#include "resort/board/LevelHost.h"
#include "resort/shop/ShopHost.h"

class LevelFlow : public LevelMenus, public LevelHost, public MinigameHost, public ShopHost {
public:
    // Installs itself as the level, minigame and shop host; the destructor takes it down.
    void Install();
    ~LevelFlow() override;

    // LevelMenus.
    void ShowExpansionMenu() override;
    void ShowShoppingMenu(int expansionIndex, int success) override;
    void ShowLevelStartMenu() override;

    // LevelHost.
    void FadeToMusic(int musicId) override;
    void ShowLevelComplete(const LevelResults& results) override;
    void ShowOutro() override;
    void ShowPauseMenu(int resortIndex) override;

    // MinigameHost (and ShopHost for the dialogs and sounds): the shop after a minigame, the
    // dialogs over it, sounds, the player.
    void ShowShoppingMenu(int expansionIndex, bool success) override;
    void ShowOptionsMenu(const WString& source) override;
    void ShowPauseMenu(const WString& source, int resortIndex) override;
    void PlaySoundByName(const WString& name) override;
    ProfileProgress* GetCurrentProfile() override;
    ResortState* GetCurrentResortState() override;

    // ShopHost: the popup of an item; "done" swaps to the level start.
    void ShowUpgradeMenu(ShopItem& item) override;
    void LeaveShop() override;

    // The progress rules pick the screen after a level or a load.
    static void ShowNextMenu();
    // The pause menu's Restart: every screen closes and, with a profile current, the progress
    // rules pick the next.
    static void Restart();
    // The index of the current profile's current resort; 0 without one.
    static int CurrentResortIndex();
};
