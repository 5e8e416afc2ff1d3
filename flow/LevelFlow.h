#pragma once
// The road through the levels as the game flow runs it: the screens that may follow a level
// (expansion, shop, level start) for the progress rules, and what a running level asks of the
// game (its music, its results, the outro, the pause menu). It keeps no state: the board
// installs one as the level host while it lives.
#include "gamedata/LevelMenus.h"
#include "resort/LevelHost.h"

class Menu;

class LevelFlow : public LevelMenus, public LevelHost {
public:
    // LevelMenus.
    void ShowExpansionMenu() override;
    void ShowShoppingMenu(int expansionIndex, int success) override;
    void ShowLevelStartMenu() override;

    // LevelHost.
    void FadeToMusic(int musicId) override;
    void ShowLevelComplete(const LevelResults& results) override;
    void ShowOutro() override;
    void ShowPauseMenu(int resortIndex) override;

    // Shows a screen; one that cannot be shown (no application) is not leaked.
    static void Open(Menu* menu);
    // Every open screen closes and the new one stays.
    static void SwapTo(Menu* menu);
    // The progress rules pick the screen after a level or a load.
    static void ShowNextMenu();
    // The index of the current profile's current resort; 0 without one.
    static int CurrentResortIndex();
};
