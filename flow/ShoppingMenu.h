#pragma once
// The screen of the shop between levels. It holds the shop board (ShopResort). After a
// minigame it first presents the expansion ("shopping_expansions"): the expansion's items are
// granted, revealed one by one ("next-expansion") and announced in an UnlockedExpansionMenu
// ("notice-menu"); the shop's tutorial waits until then. The script is given where the new
// station stands ("station-x", "station-y"). The typed code "plindrex" adds 1000
// to the cash.
#include <vector>

#include "anim/Menu.h"
#include "resort/shop/ShopScreen.h"
#include "widgets/RemovalListener.h"

class ShopResort;

class ShoppingMenu : public Menu, public RemovalListener, public ShopScreen {
public:
    // expansionIndex -1 (success -1) when no expansion was chosen: no presentation.
    ShoppingMenu(int expansionIndex, int success);
    ~ShoppingMenu() override;

    // "next-expansion" ("done", "name": variable names) and "notice-menu".
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The presentation's end: the shop's tutorial may go on.
    void OnScriptFinished() override;
    // The notice closed: the presentation is over.
    void OnWidgetRemoved(int widgetId) override;
    void RemoveChild(Widget* child) override;
    void KeyChar(WChar ch) override;

    bool IsIntroPlaying() const override { return mIntroPlaying; }
    bool IsPresenting() const override { return mPresenting; }

    ShopResort* GetShop() const { return mShop; }
    int GetExpansionIndex() const { return mExpansionIndex; }
    int GetSuccess() const { return mSuccess; }
    const std::vector<WString>& GetItemNames() const { return mItemNames; }
    int GetNoticeId() const { return mNoticeId; }

private:
    int mExpansionIndex;
    int mSuccess;
    std::vector<WString> mItemNames;
    int mItemCounter = -1;
    bool mIntroPlaying = false;
    bool mPresenting = false;
    int mNoticeId = 0;
    ShopResort* mShop = nullptr;
};
