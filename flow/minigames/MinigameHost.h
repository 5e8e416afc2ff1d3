#pragma once
// What the minigames need of the game application: the screens that follow or lie over a
// minigame (the shop, the options and pause dialogs), sounds by name and the current player's
// progress. The application installs itself; without a host nothing opens, nothing plays and
// there is no player, so no minigame can be found for an expansion.
#include "core/Text.h"

class ProfileProgress;
class ResortState;

class MinigameHost {
public:
    virtual ~MinigameHost() = default;

    // The shop after the minigame of the expansion; success tells whether it was won.
    virtual void ShowShoppingMenu(int expansionIndex, bool success) = 0;
    // The options dialog and the pause dialog opened from a screen named by source.
    virtual void ShowOptionsMenu(const WString& source) = 0;
    virtual void ShowPauseMenu(const WString& source, int resortIndex) = 0;
    // A catalogue sound played once; an unknown name plays nothing.
    virtual void PlaySoundByName(const WString& name) = 0;
    // None before a profile is selected.
    virtual ProfileProgress* GetCurrentProfile() = 0;
    virtual ResortState* GetCurrentResortState() = 0;
};

MinigameHost* GetMinigameHost();
void SetMinigameHost(MinigameHost* host);  // nullptr detaches
