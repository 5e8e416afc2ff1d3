#pragma once
// What the shop asks of the game flow: the upgrade popup of an item, the way out to the level
// start, the options and pause dialogs over the shop, and its sounds. The game flow installs
// itself; without a host the shop opens nothing and plays nothing.
#include "core/Text.h"

class ShopItem;

class ShopHost {
public:
    virtual ~ShopHost() = default;

    // The popup that offers the item's upgrade.
    virtual void ShowUpgradeMenu(ShopItem& item) = 0;
    // Every open screen makes way for the level start.
    virtual void LeaveShop() = 0;
    // The dialogs opened from a screen named by source.
    virtual void ShowOptionsMenu(const WString& source) = 0;
    virtual void ShowPauseMenu(const WString& source, int resortIndex) = 0;
    // A catalogue sound played once; an unknown name plays nothing.
    virtual void PlaySoundByName(const WString& name) = 0;
};

ShopHost* GetShopHost();
void SetShopHost(ShopHost* host);  // nullptr detaches
